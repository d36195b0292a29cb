/*
 * Scales an item in along its own curve and reports the end through a callback. OnEnable refreshes
 * the duration and starts the tween; the two change methods only refresh the duration.
 */
#include "ui/anim/ui_item_common.h"

#include "platform/engine/engine_log.h"
#include "platform/tween/tweens.h"
#include "ui/anim/curve_drive.h"

void UIItemCommon::ApplyDurationRule() {
  animationDuration =
      animationCurve && !animationCurve->Keys().empty() ? ui::LastKeyTime(*animationCurve) * timeScale : 1;
}

void UIItemCommon::OnEnable() {
  if (!IsAnimationCurve) return;
  ApplyDurationRule();
  StartScaleAnimation();
}

void UIItemCommon::StartScaleAnimation() {
  if (!animationCurve || animationCurve->Keys().empty()) {
    engine::EngineLog::Error("Animation curve is not set!");
    return;
  }
  engine::Transform* t = GetTransform();
  // Set before the tween starts, so the item does not show at its old scale until the first step.
  ui::SetUniformScale(t, ui::FirstKeyValue(*animationCurve));
  engine::Ref<engine::Transform> ref(t);
  engine::Ref<UIItemCommon> self(this);
  // The running tween keeps this curve and duration even if ChangeAnimationCurve swaps them
  // meanwhile.
  auto shape = animationCurve;
  const float duration = animationDuration;
  auto anim = tween::Tweens::Float(0, duration, duration, [ref, shape, duration](float v) {
    if (ref) ui::SetUniformScale(ref.Get(), ui::CurveValue(*shape, v, duration));
  });
  anim->SetTarget(t);
  anim->OnComplete([self] {
    if (self && self->onAnimationComplete) self->onAnimationComplete();
  });
}

void UIItemCommon::ChangeAnimationCurve(std::shared_ptr<engine::AnimationCurve> newCurve) {
  animationCurve = std::move(newCurve);
  ApplyDurationRule();
}

void UIItemCommon::ChangeAnimationSpeed(float newTimeScale) {
  timeScale = newTimeScale;
  ApplyDurationRule();
}
