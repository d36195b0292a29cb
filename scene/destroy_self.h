#pragma once
// Destroys its own object once `delayTime` seconds of game time have passed
// (counted per frame, the frame's delta added before the test, so a delay of
// 0 destroys on the first frame).
#include "platform/engine/component.h"

class DestroySelf : public engine::Component {
 public:
  DestroySelf() : engine::Component(engine::StepMask::Frame) {}

  float delayTime = 1;
  float deltaTime = 0;

 protected:
  void OnFrame() override;
};
