/*
 * Multiplies each instance's own scale by a pulse value shared through static fields. OnEnable
 * fetches the curve, and OnFrame steps the shared clock and applies what it left in scale.
 */
#include "ui/anim/common_anim_scale_tip_sync.h"

#include "platform/engine/frame_time.h"
#include "platform/engine/transform.h"
#include "ui/anim/curve_drive.h"

void CommonAnim_ScaleTip_Sync::ResetClassState() {
  synTimeCount = 0;
  curveTime = 1;
  cdTime = 4;
  curve.reset();
  bUpdateTime = false;
  scale = 0;
}

void CommonAnim_ScaleTip_Sync::OnFirstFrame() { _oriLocalScale = GetTransform()->LocalScale(); }

void CommonAnim_ScaleTip_Sync::OnEnable() {
  if (curve) return;
  auto load = ui::LoadClassCurve(kCurveName);
  engine::Ref<CommonAnim_ScaleTip_Sync> self(this);
  load.ContinueWith([self, load] {
    if (load.IsFaulted() || !load.Result() || !self) return;
    curve = load.Result();
    curveTime = ui::LastKeyTime(*curve) * self->timeScale;
  });
}

void CommonAnim_ScaleTip_Sync::OnFrame() {
  if (!curve) return;
  const bool shows =
      ui::StepSharedClock({synTimeCount, curveTime, cdTime, curve, bUpdateTime, scale}, engine::FrameTime::DeltaTime());
  // Starts from the saved scale, since multiplying the current one would compound the pulse frame
  // after frame.
  GetTransform()->SetLocalScale(shows ? _oriLocalScale * scale : _oriLocalScale);
}
