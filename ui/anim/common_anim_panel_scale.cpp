/*
 * Plays a scale-in on each enable from a curve held in static fields. OnEnable pops at once when
 * the curve is present; otherwise the load's continuation stores the curve and its duration, then
 * pops.
 */
#include "ui/anim/common_anim_panel_scale.h"

#include "platform/tween/tweens.h"
#include "ui/anim/curve_drive.h"

void CommonAnim_PanelScale::ResetClassState() {
  curveTime = 1;
  curve.reset();
}

void CommonAnim_PanelScale::OnEnable() {
  if (curve) {
    Pop();
    return;
  }
  auto load = ui::LoadClassCurve(kCurveName);
  engine::Ref<CommonAnim_PanelScale> self(this);
  load.ContinueWith([self, load] {
    // A result that arrives after its panel is gone is dropped, so the class curve stays as it was
    // and a later enable can load it.
    if (load.IsFaulted() || !load.Result() || !self) return;
    curve = load.Result();
    curveTime = ui::LastKeyTime(*curve) * self->timeScale;
    self->Pop();
  });
}

void CommonAnim_PanelScale::Pop() {
  timeCount = 0;
  engine::Transform* t = GetTransform();
  ui::SetUniformScale(t, ui::FirstKeyValue(*curve));
  engine::Ref<engine::Transform> ref(t);
  engine::Ref<CommonAnim_PanelScale> self(this);
  // Copies for the tween: a later load may replace both statics while this pop still runs.
  auto shape = curve;
  const float duration = curveTime;
  auto pop = tween::Tweens::Float(0, duration, duration, [ref, shape, duration](float v) {
    if (ref) ui::SetUniformScale(ref.Get(), ui::CurveValue(*shape, v, duration));
  });
  pop->SetTarget(t);
  pop->OnComplete([self] {
    if (self && self->onPanelShowAnimEnd) self->onPanelShowAnimEnd();
  });
}

void CommonAnim_PanelScale::OnDestroy() { onPanelShowAnimEnd = nullptr; }
