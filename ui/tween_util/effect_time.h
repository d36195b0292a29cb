#pragma once
// Two durations that the scripts read from an effect: when the effect's
// game logic may go on (logicDuration) and how long its object lives
// (duration). The host reads neither.
#include "platform/engine/component.h"

class EffectTime : public engine::Component {
 public:
  EffectTime() : Component(engine::StepMask::None) {}

  float logicDuration = 1;
  float duration = 1;
};
