#pragma once
// The class clock that keeps every instance of an attention effect in step
// (the scale pulse and the shake): the first instance to run in a frame
// advances it; the late step of the frame lets the next frame advance it
// again.
//
//   cdTime -= dt; once cdTime <= 0: synTimeCount += dt, and when it reaches
//   curveTime it wraps to 0 with cdTime = 3; value = the curve at
//   synTimeCount (curve_drive.h).
//
// So the first play starts after 4 s of the clock, each play lasts
// curveTime, and plays are 3 s apart.
#include <memory>

#include "platform/engine/animation_curve.h"

namespace ui {

struct SharedClock {
  float& synTimeCount;
  float& curveTime;
  float& cdTime;
  std::shared_ptr<engine::AnimationCurve>& curve;
  bool& bUpdateTime;
  float& value;
};

// One instance's frame step of the clock; true while the effect shows.
bool StepSharedClock(const SharedClock& clock, float dt);

}  // namespace ui
