/*
 * Tilts each instance about z by an angle shared through static fields. OnEnable fetches the
 * curve; OnFrame steps the shared clock and writes the angle.
 */
#include "ui/anim/common_anim_shake_tip.h"

#include "platform/engine/frame_time.h"
#include "platform/engine/transform.h"
#include "ui/anim/curve_drive.h"

void CommonAnim_ShakeTip::ResetClassState() {
  synTimeCount = 0;
  curveTime = 1;
  cdTime = 4;
  curve.reset();
  bUpdateTime = false;
  angle = 0;
}

void CommonAnim_ShakeTip::OnEnable() {
  if (curve) return;
  auto load = ui::LoadClassCurve(kCurveName);
  engine::Ref<CommonAnim_ShakeTip> self(this);
  load.ContinueWith([self, load] {
    if (load.IsFaulted() || !load.Result() || !self) return;
    curve = load.Result();
    // This instance's timeScale sets the pace for the whole class: a last key at 0.5 s with
    // timeScale 2 gives 1 s.
    curveTime = ui::LastKeyTime(*curve) * self->timeScale;
  });
}

void CommonAnim_ShakeTip::OnFrame() {
  if (!curve) return;
  const bool shows =
      ui::StepSharedClock({synTimeCount, curveTime, cdTime, curve, bUpdateTime, angle}, engine::FrameTime::DeltaTime());
  engine::Transform* t = GetTransform();
  engine::Vector3 e = t->LocalEulerAngles();
  e.z = shows ? angle : 0;
  t->SetLocalEulerAngles(e);
}
