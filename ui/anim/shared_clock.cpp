/*
 * Advances one clock for many callers: the first call in a frame moves it and sets bUpdateTime,
 * and later calls only read it.
 */
#include "ui/anim/shared_clock.h"

#include "ui/anim/curve_drive.h"

namespace ui {

bool StepSharedClock(const SharedClock& c, float dt) {
  if (!c.bUpdateTime) {
    c.cdTime -= dt;
    if (c.cdTime <= 0) {
      c.synTimeCount += dt;
      if (c.synTimeCount >= c.curveTime) {
        c.synTimeCount = 0;
        // Positive again, so the wrapping step already returns false.
        c.cdTime = 3;
      }
      c.value = CurveValue(*c.curve, c.synTimeCount, c.curveTime);
    }
  }
  c.bUpdateTime = true;
  return c.cdTime <= 0;
}

}  // namespace ui
