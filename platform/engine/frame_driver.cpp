/*
 * Runs the engine frame by frame. Step() is one frame: it takes components and hooks through fixed
 * phases, from the pre-frame hooks to the destroys, and RunFrames(), RunFor() and RunRealTime()
 * only decide how often and with what delta to call it. Track() and Untrack() keep components in
 * lists, one per kind of step, plus a pending list for those whose first frame is still to come.
 * Everything shares one state, whose lists may change while they are being walked, so removals
 * leave holes that are swept later.
 */
#include "platform/engine/frame_driver.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/delayed_call.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
namespace {

// A dense list of components for one step. Removal leaves a hole (so a pass
// in progress neither skips nor repeats anyone); holes are squeezed out
// between passes, keeping the order.
struct StepList {
  // Each component stores its index in this list in a slot of its own, or -1 when it isn't listed.
  // The two must change together.
  std::vector<Component*> items;
  size_t holes = 0;

  void Add(Component* c, int& slot) {
    // Already listed: adding twice would make it run twice per pass.
    if (slot >= 0) return;
    slot = static_cast<int>(items.size());
    items.push_back(c);
  }
  void Remove(int& slot) {
    if (slot < 0) return;
    items[slot] = nullptr;
    slot = -1;
    ++holes;
  }
  template <class SlotOf>
  void Compact(SlotOf slotOf) {
    // Moves survivors forward and rewrites their slots: [A, null, C] becomes [A, C], and C's slot
    // goes from 2 to 1. It must not run during a pass, which walks by index.
    if (holes == 0) return;
    size_t out = 0;
    for (Component* c : items) {
      if (!c) continue;
      slotOf(c) = static_cast<int>(out);
      items[out++] = c;
    }
    items.resize(out);
    holes = 0;
  }
  size_t Count() const { return items.size() - holes; }
};

struct Hook {
  int id;
  std::function<void()> fn;  // empty once removed
};

struct DriverState {
  // Kept for the component step pass in progress (HoldForStepPass).
  std::vector<std::shared_ptr<void>> stepPassHeld;
  bool inStepPass = false;
  StepList pending;  // live, waiting for their first-frame step
  StepList frame;
  StepList late;
  StepList fixed;
  std::vector<Hook> hooks;
  std::vector<Hook> fixedHooks;
  std::vector<Hook> canvasHooks;
  // Shared by the three hook lists and not restarted by Reset(), so an id from before a reset
  // can't remove a newer hook.
  int nextHookId = 1;
  bool hookHoles = false;
  bool fixedHookHoles = false;
  bool canvasHookHoles = false;
  // Scaled seconds that fixed steps haven't used up yet, carried from frame to frame.
  double accumulator = 0;
  bool inFrame = false;
  FramePhase phase = FramePhase::Idle;
  std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
};

DriverState& State() {
  static auto* state = new DriverState();
  return *state;
}

// Call it only inside a catch block: the bare throw raises the current exception again to find its
// type, and without one it would end the program.
void LogCurrentException(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  } catch (...) {
    EngineLog::ExceptionText(std::string("unknown exception in ") + where);
  }
}

}  // namespace

namespace {
// One step's pass: a plain indexed walk with a virtual call per component, no
// allocation, no lookups. Components listed during the pass wait for the next.
template <class Call>
void RunStep(StepList& list, Call call) {
  DriverState& s = State();
  s.inStepPass = true;
  auto& items = list.items;
  // The end is read once, so components added during the pass wait. Indexing is needed because an
  // addition may reallocate the vector.
  for (size_t i = 0, n = items.size(); i < n; ++i) {
    Component* c = items[i];
    if (!c) continue;
    try {
      call(c);
    } catch (...) {
      LogCurrentException("a component step");
    }
  }
  s.inStepPass = false;
  // Objects held during the pass are let go one by one, last first. Each leaves the list before it
  // is destroyed, so a destructor that gets back here finds the list in order.
  while (!s.stepPassHeld.empty()) {
    std::shared_ptr<void> last = std::move(s.stepPassHeld.back());
    s.stepPassHeld.pop_back();
  }
}
// Runs every hook of the list in order. A hook may remove itself or others
// (the slot is emptied and swept afterwards); one added meanwhile runs next time.
void RunHooks(std::vector<Hook>& hooks, bool& holes, const char* what) {
  for (size_t i = 0, n = hooks.size(); i < n; ++i) {
    if (!hooks[i].fn) continue;
    auto fn = hooks[i].fn;  // the hook may remove itself
    try {
      fn();
    } catch (...) {
      LogCurrentException(what);
    }
  }
  if (holes) {
    std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
    holes = false;
  }
}

// Inside a frame the hook is only emptied, because a list may be in the middle of a walk;
// RunHooks() sweeps it after the next walk. Outside a frame it is erased at once. An unknown id
// does nothing.
void RemoveHook(std::vector<Hook>& hooks, bool& holes, int id, bool inFrame) {
  for (auto& h : hooks) {
    if (h.id == id && h.fn) {
      h.fn = nullptr;
      holes = true;
    }
  }
  if (!inFrame && holes) {
    std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
    holes = false;
  }
}

}  // namespace

void FrameDriver::Step(double realDeltaSeconds) {
  DriverState& s = State();
  if (s.inFrame) {
    EngineLog::Error("a frame can't be run from inside a frame");
    return;
  }
  s.inFrame = true;
  FrameTime::BeginFrame(realDeltaSeconds);

  s.phase = FramePhase::PreFrame;
  RunHooks(s.hooks, s.hookHoles, "a pre-frame hook");

  s.phase = FramePhase::Fixed;
  {
    // A zero, negative, infinite or NaN delta adds no time, so one bad value can't spoil the
    // accumulator for later frames.
    const bool valid = realDeltaSeconds > 0 && std::isfinite(realDeltaSeconds);
    s.accumulator += (valid ? realDeltaSeconds : 0.0) * static_cast<double>(FrameTime::TimeScale());
  }
  // Summed deltas may land a rounding error short of a full step; without this margin the step
  // would slip to the next frame.
  constexpr double kEpsilon = 1e-9;
  int fixedSteps = 0;
  while (s.accumulator + kEpsilon >= FrameTime::kFixedStep) {
    // Limits the work of a slow frame. Whole steps still owed are dropped and the fraction is
    // kept: a backlog of 3.4 steps becomes 0.4.
    if (fixedSteps == FrameTime::kMaxFixedStepsPerFrame) {
      s.accumulator = std::fmod(s.accumulator, FrameTime::kFixedStep);
      break;
    }
    s.accumulator -= FrameTime::kFixedStep;
    ++fixedSteps;
    FrameTime::SetFixedStep(true);
    RunStep(s.fixed, [](Component* c) { c->OnFixedStep(); });
    RunHooks(s.fixedHooks, s.fixedHookHoles, "a fixed-step hook");
    FrameTime::SetFixedStep(false);
  }
  // A step taken thanks to the margin can leave a tiny negative rest.
  if (s.accumulator < 0) s.accumulator = 0;

  s.phase = FramePhase::FirstFrame;
  {
    const int64_t frame = FrameTime::FrameCount();
    auto& items = s.pending.items;
    for (size_t i = 0, n = items.size(); i < n; ++i) {
      Component* c = items[i];
      // Anything that became live during this frame stays pending until a later one. The end index
      // is fixed as well, so components added by the callbacks below aren't visited now.
      if (!c || c->liveSinceFrame_ >= frame) continue;
      s.pending.Remove(c->pendingSlot_);
      c->started_ = true;
      // Listed before the callback, so it takes part in this frame's steps and
      // a callback that disables it takes it off again.
      if (Has(c->steps_, StepMask::Frame)) s.frame.Add(c, c->frameSlot_);
      if (Has(c->steps_, StepMask::Late)) s.late.Add(c, c->lateSlot_);
      // The fixed phase is already over, so its first fixed step comes in a later frame.
      if (Has(c->steps_, StepMask::Fixed)) s.fixed.Add(c, c->fixedSlot_);
      c->Call(&Component::OnFirstFrame);
    }
  }

  s.phase = FramePhase::Frame;
  RunStep(s.frame, [](Component* c) { c->OnFrame(); });

  s.phase = FramePhase::Routines;
  // Delayed calls and routines come after every frame step and before the late steps, so late
  // steps see their results.
  DelayedCalls::RunDue();
  detail::RunRoutinePhase();

  s.phase = FramePhase::Late;
  RunStep(s.late, [](Component* c) { c->OnLateFrame(); });

  s.phase = FramePhase::CanvasUpdate;
  RunHooks(s.canvasHooks, s.canvasHookHoles, "a canvas-update hook");

  s.phase = FramePhase::EndOfFrame;
  detail::RunEndOfFramePhase();

  s.phase = FramePhase::Destroys;
  // Deferred destroys wait until all the other phases are done; only then are the destroyed
  // objects released.
  detail::RunDeferredDestroys();
  detail::ReleaseDestroyed();

  // No pass is running any more, so the holes left by this frame, its destroys included, can be
  // closed. Each list must get the slot that belongs to it.
  s.pending.Compact([](Component* c) -> int& { return c->pendingSlot_; });
  s.frame.Compact([](Component* c) -> int& { return c->frameSlot_; });
  s.late.Compact([](Component* c) -> int& { return c->lateSlot_; });
  s.fixed.Compact([](Component* c) -> int& { return c->fixedSlot_; });

  s.phase = FramePhase::Idle;
  s.inFrame = false;
}

void FrameDriver::RunFrames(int count, double realDeltaSeconds) {
  for (int i = 0; i < count; ++i) Step(realDeltaSeconds);
}

void FrameDriver::RunFor(double seconds, double realDeltaSeconds) {
  // Written this way round to refuse NaN too. With a delta of zero the loop below might never
  // reach its end.
  if (!(realDeltaSeconds > 0)) {
    EngineLog::Error("RunFor needs a positive frame delta");
    return;
  }
  // The margin avoids an extra frame from rounding: 1 second at 0.25 takes four frames if each
  // adds 0.25 to the unscaled time.
  const double start = FrameTime::UnscaledTimeAsDouble();
  while (FrameTime::UnscaledTimeAsDouble() - start + 1e-9 < seconds) Step(realDeltaSeconds);
}

int64_t FrameDriver::RunRealTime(const RealTimeLimits& limits) {
  Clock& clock = GetClock();
  const double start = clock.Now();
  double last = start;
  double next = start;
  int64_t frames = 0;
  while (true) {
    // A negative limit means no limit, while 0 frames ends the run before the first one.
    if (limits.maxFrames >= 0 && frames >= limits.maxFrames) break;
    if (limits.maxSeconds >= 0 && clock.Now() - start >= limits.maxSeconds) break;
    if (limits.stop) {
      // Stays true if the test throws, so a broken stop test ends the run.
      bool stop = true;
      try {
        stop = limits.stop();
      } catch (...) {
        LogCurrentException("the run's stop test");
      }
      if (stop) break;
    }
    const int rate = FrameTime::TargetFrameRate();
    const double period = 1.0 / (rate > 0 ? rate : 60);
    // At rate 50 the period is 0.02. If the frame at 1.00 takes 0.10, the next one starts late at
    // 1.10; after that 1.04 is more than a period behind the clock, so the schedule moves to 1.12.
    // Smaller delays keep the old schedule and are made up.
    next += period;
    // After a frame that ran long the schedule restarts from that frame,
    // instead of rushing frames back to back to catch up.
    if (next < clock.Now() - period) next = last + period;
    clock.WaitUntil(next);
    // The delta is the time measured between frame starts, not the planned period.
    const double now = clock.Now();
    Step(now - last);
    last = now;
    ++frames;
  }
  return frames;
}

void FrameDriver::SetClock(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<RealClock>();
  State().clock = std::move(clock);
  // The new clock may count from any value, so its current reading is handed over as the origin.
  FrameTime::SetClockOrigin(State().clock->Now());
}

Clock& FrameDriver::GetClock() { return *State().clock; }

int FrameDriver::AddPreFrameHook(std::function<void()> hook) {
  DriverState& s = State();
  // An empty hook uses up an id too but isn't stored, so removing it later is harmless.
  int id = s.nextHookId++;
  if (hook) s.hooks.push_back({id, std::move(hook)});
  return id;
}

void FrameDriver::RemovePreFrameHook(int id) {
  DriverState& s = State();
  RemoveHook(s.hooks, s.hookHoles, id, s.inFrame);
}

int FrameDriver::AddFixedStepHook(std::function<void()> hook) {
  DriverState& s = State();
  int id = s.nextHookId++;
  if (hook) s.fixedHooks.push_back({id, std::move(hook)});
  return id;
}

void FrameDriver::RemoveFixedStepHook(int id) {
  DriverState& s = State();
  RemoveHook(s.fixedHooks, s.fixedHookHoles, id, s.inFrame);
}

int FrameDriver::AddCanvasUpdateHook(std::function<void()> hook) {
  DriverState& s = State();
  int id = s.nextHookId++;
  if (hook) s.canvasHooks.push_back({id, std::move(hook)});
  return id;
}

void FrameDriver::RemoveCanvasUpdateHook(int id) {
  DriverState& s = State();
  RemoveHook(s.canvasHooks, s.canvasHookHoles, id, s.inFrame);
}

bool FrameDriver::InFrame() { return State().inFrame; }

// Keeps an object alive until the current component pass ends, so that one whose callback is still
// running isn't freed under it. Outside a pass it returns false and holds nothing, and the caller
// must see to the object itself.
bool FrameDriver::HoldForStepPass(std::shared_ptr<void> held) {
  DriverState& s = State();
  if (!s.inStepPass) return false;
  s.stepPassHeld.push_back(std::move(held));
  return true;
}

bool FrameDriver::InComponentStepPass() { return State().inStepPass; }
FramePhase FrameDriver::Phase() { return State().phase; }

size_t FrameDriver::FrameStepCount() { return State().frame.Count(); }
size_t FrameDriver::LateStepCount() { return State().late.Count(); }
size_t FrameDriver::FixedStepCount() { return State().fixed.Count(); }

// A component that hasn't started goes only to the pending list; Step() puts it in the step lists
// just before its first-frame callback. One that has started joins them directly.
void FrameDriver::Track(Component* c) {
  DriverState& s = State();
  if (!c->started_) {
    s.pending.Add(c, c->pendingSlot_);
    return;
  }
  if (Has(c->steps_, StepMask::Frame)) s.frame.Add(c, c->frameSlot_);
  if (Has(c->steps_, StepMask::Late)) s.late.Add(c, c->lateSlot_);
  if (Has(c->steps_, StepMask::Fixed)) s.fixed.Add(c, c->fixedSlot_);
}

// Needs no knowledge of which lists the component is in, since Remove() ignores a slot of -1.
void FrameDriver::Untrack(Component* c) {
  DriverState& s = State();
  s.pending.Remove(c->pendingSlot_);
  s.frame.Remove(c->frameSlot_);
  s.late.Remove(c->lateSlot_);
  s.fixed.Remove(c->fixedSlot_);
}

// Clears the step from the mask as well, so a later Track() doesn't list it again. Pass one step
// at a time: the tests below compare for equality and wouldn't match a combination.
void FrameDriver::DropStep(Component* c, StepMask step) {
  DriverState& s = State();
  c->steps_ = static_cast<StepMask>(static_cast<uint8_t>(c->steps_) & ~static_cast<uint8_t>(step));
  if (step == StepMask::Frame) s.frame.Remove(c->frameSlot_);
  if (step == StepMask::Late) s.late.Remove(c->lateSlot_);
  if (step == StepMask::Fixed) s.fixed.Remove(c->fixedSlot_);
}

void FrameDriver::Reset() {
  DriverState& s = State();
  // Empties the lists without touching the slots kept in the components, so the components must be
  // gone or untracked first; ResetForTests() destroys the scene objects before it calls this.
  s.pending = {};
  s.frame = {};
  s.late = {};
  s.fixed = {};
  s.hooks.clear();
  s.hookHoles = false;
  s.fixedHooks.clear();
  s.fixedHookHoles = false;
  s.canvasHooks.clear();
  s.canvasHookHoles = false;
  s.accumulator = 0;
  s.phase = FramePhase::Idle;
  s.inFrame = false;
  FrameTime::Reset();
  // Null installs a new real clock, replacing any clock a test had set.
  SetClock(nullptr);
}

}  // namespace engine
