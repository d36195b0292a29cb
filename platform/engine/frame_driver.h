#pragma once
// The frame driver runs frames. One frame, in this order:
//
//   1. time:        frame count +1; unscaled delta = the frame's real delta,
//                   scaled delta = unscaled * time scale
//   2. pre-frame hooks, in the order added (main-thread messages, platform
//                   services that advance once per frame)
//   3. fixed steps: the accumulator gains the scaled delta; OnFixedStep runs
//                   once per whole 0.02 s in it (none at time scale 0), at most
//                   FrameTime::kMaxFixedStepsPerFrame times; the excess is dropped
//   4. first-frame steps: OnFirstFrame of components that became enabled and
//                   active before this frame began
//   5. per-frame steps: OnFrame
//   6. named delayed calls that fell due (delayed_call.h), then the
//                   frame-stepped routines (waits for next frame, seconds,
//                   conditions, operations, other routines)
//   7. late steps:  OnLateFrame
//   8. canvas update and render: the canvas-update hooks, in the order added
//                   (UI layout and graphic rebuilds, painting)
//   9. end-of-frame routines (EndOfFrame waits)
//  10. deferred destroys (Destroy calls, including those made during step 10)
//  11. memory of objects destroyed during the frame is released
//
// Within each step components run in the order they became enabled. A
// component disabled or destroyed during a step is skipped from then on; one
// enabled during a step waits for the next frame. Exceptions from callbacks
// and hooks are logged through the engine log and the frame goes on.
//
// Tests call Step(delta) (or RunFrames) with explicit deltas and a ManualClock;
// the executable calls RunRealTime, which paces frames at the target rate.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"

namespace engine {

enum class FramePhase {
  Idle,
  PreFrame,
  Fixed,
  FirstFrame,
  Frame,
  Routines,
  Late,
  CanvasUpdate,
  EndOfFrame,
  Destroys,
};

class FrameDriver {
 public:
  // Runs one frame whose real delta is realDeltaSeconds (negative counts as 0).
  // Refused (logged) when called from inside a frame.
  static void Step(double realDeltaSeconds);
  // Runs count frames of the same delta.
  static void RunFrames(int count, double realDeltaSeconds);
  // Runs frames of the given delta until at least `seconds` of unscaled time passed.
  static void RunFor(double seconds, double realDeltaSeconds);

  struct RealTimeLimits {
    std::function<bool()> stop;  // checked before each frame
    int64_t maxFrames = -1;      // -1: no limit
    double maxSeconds = -1;      // of clock time; -1: no limit
  };
  // Runs frames paced to the target frame rate on the installed clock until a
  // limit is reached; a frame that runs late is not caught up. Returns the
  // number of frames run.
  static int64_t RunRealTime(const RealTimeLimits& limits);

  // The clock used for pacing and RealTimeSinceStartup (a RealClock by default).
  static void SetClock(std::shared_ptr<Clock> clock);
  static Clock& GetClock();

  // Called at the start of every frame (step 2), in the order added. Returns
  // an id for RemovePreFrameHook. A hook added during the hooks runs next frame.
  static int AddPreFrameHook(std::function<void()> hook);
  static void RemovePreFrameHook(int id);
  // Called in every fixed step, after the components' fixed steps (physics
  // advances here). Same removal rules as the pre-frame hooks.
  static int AddFixedStepHook(std::function<void()> hook);
  static void RemoveFixedStepHook(int id);
  // Called in the canvas update and render phase (step 8). Same rules.
  static int AddCanvasUpdateHook(std::function<void()> hook);
  static void RemoveCanvasUpdateHook(int id);

  static bool InFrame();
  static FramePhase Phase();

  // Inside a pass of component steps (fixed, per-frame or late steps), keeps
  // `held` until the pass has stepped every component, then drops it (the
  // last kept first): a script host holds one scope for the whole pass this
  // way. Outside such a pass nothing is kept and the answer is false.
  static bool HoldForStepPass(std::shared_ptr<void> held);
  static bool InComponentStepPass();

  // Components currently listed for each step (for tests and diagnostics).
  static size_t FrameStepCount();
  static size_t LateStepCount();
  static size_t FixedStepCount();

 private:
  friend class Component;
  friend void ResetForTests();
  static void Reset();
  // A component became live / stopped being live.
  static void Track(Component* c);
  static void Untrack(Component* c);
  // The base class's empty step ran: the component does not have that step.
  static void DropStep(Component* c, StepMask step);
};

}  // namespace engine
