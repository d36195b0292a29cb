#pragma once
// Shows an object's animation and hides the object again: every enable
// restarts the editor tween component from the object's current state (and
// plays it), plays the legacy animation's default clip, and asks the timer
// service for a hide after showTime seconds of real time (so also while the
// game's time scale is 0). Disabling cancels the pending hide.
#include "platform/engine/component.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/tween/tween_animation.h"
#include "runtime/singletons/singleton_interfaces.h"

class AutoPlayToHide : public engine::Component, public IObjectNull {
 public:
  AutoPlayToHide() : Component(engine::StepMask::None) {}

  engine::Ref<tween::TweenAnimation> tweenAnim;
  engine::Ref<engine::LegacyAnimation> animation;
  float showTime = 3;  // seconds

  void Play();
  bool IsNull() override;

 protected:
  void OnCreate() override;
  void OnEnable() override { Play(); }
  void OnDisable() override;
};
