#pragma once
// An item that scales in along its curve: on every enable (with
// IsAnimationCurve) and on StartScaleAnimation the uniform scale starts at
// the first key's value and runs along animationCurve (curve_drive.h) over
// animationDuration seconds = the last key's time x timeScale (1 without a
// curve or keys); then onAnimationComplete runs. Without a curve it only
// writes "Animation curve is not set!" to the engine log. Changing the curve
// or the speed recomputes the duration and restarts nothing.
#include <functional>
#include <memory>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"

class UIItemCommon : public engine::Component {
 public:
  UIItemCommon() : Component(engine::StepMask::None) {}

  float timeScale = 1;
  std::shared_ptr<engine::AnimationCurve> animationCurve;
  bool IsAnimationCurve = true;
  float animationDuration = 1;
  std::function<void()> onAnimationComplete;

  void StartScaleAnimation();
  void ChangeAnimationCurve(std::shared_ptr<engine::AnimationCurve> newCurve);
  void ChangeAnimationSpeed(float newTimeScale);

 protected:
  void OnFirstFrame() override { ApplyDurationRule(); }
  void OnEnable() override;
  void OnDestroy() override { onAnimationComplete = nullptr; }

 private:
  void ApplyDurationRule();
};
