#pragma once
// The target of animation-clip events that restart particle effects: every
// particle system on its object and its active children goes back to time 0
// and plays. The event's text is not used.
#include <string>

#include "platform/engine/component.h"

class AnimationEvent_PlayEffect : public engine::Component {
 public:
  AnimationEvent_PlayEffect() : engine::Component(engine::StepMask::None) {}

  void OnAnimationEvent(const std::string& eventType);
};
