#pragma once
// What the per-frame pass needs to update one value option, beside the slot
// entries (timer_slot.h) and indexed like them, so a frame over thousands of
// eased values reads two dense arrays and neither the records nor their
// option objects.
//
// A lane is lent the option's state while its entry is a Value entry of a
// float option: the start value, the difference, the ease settings, and the
// update callback itself, moved out of the option. Every change to the option
// (through its members) or to the record gives the lane back first: the
// callback returns to the option and the entry says Step, so the next pass
// files it anew from the option's own state. The option therefore stays the
// one the scripts hold and change; the lane is its running form.
#include <cstdint>

#include "runtime/timers/timer_option.h"

namespace Core::Timers {

struct alignas(64) ValueLane {
  TimerOptionBase* option = nullptr;  // Value: the record's option
  float from = 0;                     // lent: the option's start value
  float diff = 0;                     // lent: its end minus its start
  float overshootOrAmplitude = 0;
  float period = 0;
  unsigned generation = 0;  // lent: the option's callback generation at lending
  uint8_t ease = 0;
  bool lent = false;  // the option's state and callback are here
  DoUpdate<float> callback;  // lent: the option's update callback
};
static_assert(sizeof(ValueLane) == 64, "a lane fills one cache line");

}  // namespace Core::Timers
