#pragma once
// The clock of one pass over the live timers. A pass is one moment of the
// frame: its steps share one reading of each clock, taken when the first step
// needs it, whatever runs in between (a callback that runs long makes the
// timers after it fire on the next frame, not part-way through this one).
// Outside a pass and inside a callback every read goes to the clock itself,
// so Pause, Resume and the ratios read in a callback see the time of that
// moment.
#include "platform/engine/frame_time.h"

namespace Core::Timers {

namespace detail {
struct PassClockState {
  int passes = 0;
  int callbacks = 0;
  bool realValid = false;
  bool scaledValid = false;
  float real = 0;
  float scaled = 0;
};
}  // namespace detail

class PassClock {
 public:
  // Real time since start-up, or scaled game time. A reading is kept from
  // the first read of a pass to its end and used only outside callbacks.
  static float Now(bool real) {
    State& s = state_;
    if (s.callbacks == 0 && (real ? s.realValid : s.scaledValid)) return real ? s.real : s.scaled;
    return ReadAndKeep(real);
  }

  // The reading a step would get now, when it is the kept one (a pass is
  // running, outside callbacks, and this clock was read in it): a step may
  // then be worked out ahead of its turn, as nothing it reads can change
  // but through the timer service itself.
  static bool Kept(bool real, float& now) {
    const State& s = state_;
    if (s.callbacks != 0 || !(real ? s.realValid : s.scaledValid)) return false;
    now = real ? s.real : s.scaled;
    return true;
  }

  // Drops the shared readings: other code ran since they were taken.
  static void Invalidate() { state_.realValid = state_.scaledValid = false; }

  // While one lives, a pass is running.
  class Pass {
   public:
    Pass() {
      ++state_.passes;
      Invalidate();
    }
    ~Pass() {
      --state_.passes;
      Invalidate();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
  };

  // While one lives, a callback (or other outside code) is running.
  class Callback {
   public:
    Callback() { ++state_.callbacks; }
    ~Callback() { --state_.callbacks; }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
  };

  // A Callback opened and closed by hand, for a caller whose callbacks come
  // in runs with its own work between them that reads no clock: the count is
  // written at the run's ends only, so each call does not wait on the write
  // of the one before. depth: Depth() when made.
  class CallbackRun {
   public:
    explicit CallbackRun(int depth) : depth_(depth) {}
    ~CallbackRun() { Close(); }
    CallbackRun(const CallbackRun&) = delete;
    CallbackRun& operator=(const CallbackRun&) = delete;
    void Open() {
      if (open_) return;
      state_.callbacks = depth_ + 1;
      open_ = true;
    }
    // False when it was not open.
    bool Close() {
      if (!open_) return false;
      state_.callbacks = depth_;
      open_ = false;
      return true;
    }

   private:
    int depth_;
    bool open_ = false;
  };

  // Callbacks running now, the pass's own among them.
  static int Depth() { return state_.callbacks; }

 private:
  using State = detail::PassClockState;

  static float ReadAndKeep(bool real) {
    State& s = state_;
    float now = real ? engine::FrameTime::RealTimeSinceStartup() : engine::FrameTime::Time();
    if (s.passes > 0 && s.callbacks == 0) {
      (real ? s.real : s.scaled) = now;
      (real ? s.realValid : s.scaledValid) = true;
    }
    return now;
  }

  static inline State state_;
};

}  // namespace Core::Timers
