#pragma once
// What the per-frame pass knows about one live timer without opening its
// record: a small packed entry per slot, side by side with the others, so a
// frame over thousands of waiting timers reads one array and the records of
// only those timers that have something to do.
//
// The entry is a cache of the record, never the truth: the record's own
// step decides everything. An entry says Step when in doubt, and every
// change to a record (through its members or a callback) sets its entry back
// to Step, so a skip only ever stands in for a step that would have done
// nothing, and a value step only for the part of the record's step that a
// pass in progress runs.
#include <cstdint>

#include "runtime/timers/known_option.h"

namespace Core::Timers {

class Timer;

struct TimerSlot {
  enum Mode : uint8_t {
    Step,   // step the record
    Wait,   // nothing to do while `wakeAt - now > 0` on the timer's clock
    Still,  // paused: nothing to do until the record changes
    Value,  // a running pass whose only work is its value option: while
            // `wakeAt - now > 0` the pass updates the option directly
  };
  Timer* timer = nullptr;
  float wakeAt = 0;  // the record's phase end, compared exactly as its step does
  float length = 0;  // Value: the record's pass time when the entry was made
  Mode mode = Step;
  KnownOption kind = KnownOption::None;  // Value: the option's own class
  bool realClock = true;  // the timer ignores the time scale
  bool hasOwner = false;  // an owner that may die must be asked every pass
  bool reverse = false;   // Value: a reverse pass of a ping-pong timer
};
// The option and its lent state sit in the slot's value lane (value_lane.h).
static_assert(sizeof(TimerSlot) <= 24, "a slot entry stays small: the pass streams them");

}  // namespace Core::Timers
