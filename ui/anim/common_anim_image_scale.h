#pragma once
// A pulsing image: each 1.2 s cycle (zoomTiem counting down) grows and
// shrinks the object's uniform scale between 1 and SCALE_MAX at SCALE_SPEED
// per second while at least 0.4 s of the cycle is left, then holds it for
// the rest. Scaled time.
#include "platform/engine/component.h"

class CommonAnim_ImageScale : public engine::Component {
 public:
  CommonAnim_ImageScale() : Component(engine::StepMask::Frame) {}

  float curScale = 1;
  float SCALE_MAX = 1.1f;
  float SCALE_SPEED = 0.5f;  // scale units per second
  bool isChange = false;     // true: growing
  float zoomTiem = 1.2f;     // seconds left in the cycle

 protected:
  void OnFrame() override;
};
