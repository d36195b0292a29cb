#pragma once
// Press feedback for a button: on pointer down the object scales up to its
// scale at the first press x ToScale over ScaleDelay seconds (ease
// TweenEase); on pointer up the same tween plays backwards to where it
// started. The tween is made on the first press and kept (auto-kill off);
// later presses restart it from that first start. A pointer up before any
// press does nothing.
#include "platform/engine/component.h"
#include "platform/tween/tween.h"

class CommonAnim_ButtonClick : public engine::Component {
 public:
  CommonAnim_ButtonClick() : Component(engine::StepMask::None) {}

  float ToScale = 1.2f;
  float ScaleDelay = 0.2f;  // seconds
  int TweenEase = static_cast<int>(tween::Ease::OutBack);
  tween::TweenHandle tween;

  void OnPress();
  void OnRelease();

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;
};
