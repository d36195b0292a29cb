/*
 * Runs coroutines for components by keeping one entry per started routine in a process-wide
 * scheduler. StartRoutine() runs the first step at once; each co_await that suspends reports
 * through SetWait() what to wait for and which coroutine frame to resume. The two phase functions
 * then walk the entries and resume those whose wait is over. Finished entries leave null holes
 * while a pass is walking the list, and the outermost pass removes them.
 */
#include "platform/engine/routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"

namespace engine {
namespace detail {

struct RoutineEntry {
  int64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;             // owns the outermost frame
  std::coroutine_handle<> current;  // the innermost suspended frame
  Wait wait;
  int64_t waitFrame = 0;       // frame count when it suspended
  int64_t waitEndPhase = 0;    // end-of-frame phases begun when it suspended
  double waitStart = 0;        // scaled or unscaled time when it suspended
  // True while a step of this routine is on the call stack; its frame must not be destroyed then,
  // so Stop() only sets stopped.
  bool running = false;
  bool stopped = false;
};

namespace {

struct Scheduler {
  std::vector<std::unique_ptr<RoutineEntry>> entries;  // null = finished during a pass
  int64_t nextId = 1;
  int64_t endPhases = 0;
  int passDepth = 0;
};

Scheduler& Sched() {
  static auto* s = new Scheduler();
  return *s;
}

void Finish(RoutineEntry* e) {
  Scheduler& s = Sched();
  auto it = std::find_if(s.entries.begin(), s.entries.end(),
                         [e](const auto& p) { return p.get() == e; });
  if (it == s.entries.end()) return;
  // The entry leaves the list before its frame is destroyed, so destructors of the routine's
  // locals that call back into the scheduler no longer find it.
  std::unique_ptr<RoutineEntry> owned = std::move(*it);
  if (s.passDepth > 0) {
    // *it stays as a hole; the pass squeezes holes out when it ends.
  } else {
    s.entries.erase(it);
  }
  --ComponentAccess::RoutineCount(owned->owner);
  // Destroying the outermost frame destroys the nested ones it awaits.
  if (owned->root) owned->root.destroy();
}

void Stop(RoutineEntry* e) {
  if (e->running) {
    e->stopped = true;  // ends at its next wait
  } else {
    Finish(e);
  }
}

void Resume(RoutineEntry* e) {
  e->running = true;
  // Cleared before resuming, because the step's next co_await stores its new wait here; clearing
  // afterwards would erase it.
  e->wait = {};
  e->current.resume();
  e->running = false;
  // A nested routine that ends continues its awaiter directly, so control returns here only at a
  // real wait or at the end of the outermost routine. A stop requested during the step is carried
  // out now.
  if (e->root.done() || e->stopped) Finish(e);
}

bool Ready(RoutineEntry* e, int64_t frame) {
  // A routine suspended in frame 10 is not looked at again before frame 11, even for a wait of 0
  // seconds.
  if (e->waitFrame >= frame) return false;
  switch (e->wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly
      // less than 1.0 and would otherwise cost an extra frame.
      return FrameTime::TimeAsDouble() + 1e-9 >= e->waitStart + e->wait.seconds;
    case WaitKind::RealSeconds:
      return FrameTime::UnscaledTimeAsDouble() + 1e-9 >= e->waitStart + e->wait.seconds;
    case WaitKind::Condition:
      return e->wait.condition();
    default:
      return false;
  }
}

template <class Pick>
void RunPass(Pick pick) {
  Scheduler& s = Sched();
  ++s.passDepth;
  const int64_t frame = FrameTime::FrameCount();
  // Walks by index up to the starting count, because a resumed routine may start others and make
  // the vector reallocate. Those newcomers have had their first step and wait for a later pass.
  for (size_t i = 0, n = s.entries.size(); i < n; ++i) {
    RoutineEntry* e = s.entries[i].get();
    if (!e || e->running || e->stopped || !pick(e, frame)) continue;
    Resume(e);
  }
  // Only the outermost pass removes holes; doing it in a nested one would shift entries under the
  // outer loop's index.
  if (--s.passDepth == 0) std::erase(s.entries, nullptr);
}

}  // namespace

void SetWait(RoutineEntry* entry, Wait wait, std::coroutine_handle<> resume) {
  if (!entry) return;
  entry->current = resume;
  entry->waitFrame = FrameTime::FrameCount();
  entry->waitEndPhase = Sched().endPhases;
  entry->waitStart = wait.kind == WaitKind::RealSeconds ? FrameTime::UnscaledTimeAsDouble()
                                                        : FrameTime::TimeAsDouble();
  entry->wait = std::move(wait);
}

bool RoutineRunning(int64_t id) {
  // The empty handle of a refused start counts as ended, so awaiting it doesn't suspend.
  if (id == 0) return false;
  for (const auto& e : Sched().entries) {
    if (e && e->id == id) return true;
  }
  return false;
}

void LogRoutineException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  } catch (...) {
    EngineLog::ExceptionText("unknown exception in a routine");
  }
}

bool CheckCondition(const std::function<bool()>& condition) { return condition(); }

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  if (!routine) {
    EngineLog::Error("an empty routine can't be started");
    return {};
  }
  SceneObject* object = owner ? owner->GetSceneObject() : nullptr;
  if (!object || owner->IsDestroyed() || object->IsDying() || !object->ActiveInHierarchy()) {
    EngineLog::Error("routine not started: scene object \"" + (object ? object->Name() : std::string()) +
                     "\" is not active");
    return {};
  }
  Scheduler& s = Sched();
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry* e = entry.get();
  e->id = s.nextId++;
  e->owner = owner;
  e->root = routine.Release();
  // Must be set before the first step: SetWait() gets the entry from the promise, and nested
  // routines copy the pointer from their awaiter.
  e->root.promise().entry = e;
  e->current = e->root;
  s.entries.push_back(std::move(entry));
  ++ComponentAccess::RoutineCount(owner);
  // Taken before Resume(), which frees the entry if the routine ends in its first step. The
  // returned handle may therefore name a routine that is already over.
  RoutineHandle handle{e->id};
  Resume(e);
  return handle;
}

void StopRoutine(Component* owner, RoutineHandle handle) {
  for (const auto& e : Sched().entries) {
    if (e && e->id == handle.id && e->owner == owner) {
      Stop(e.get());
      return;
    }
  }
}

void StopRoutinesOf(Component* owner) {
  if (!owner || ComponentAccess::RoutineCount(owner) == 0) return;
  // Collected first, since stopping a routine outside a pass erases it from the vector being
  // walked.
  std::vector<RoutineEntry*> mine;
  for (const auto& e : Sched().entries) {
    if (e && e->owner == owner) mine.push_back(e.get());
  }
  for (RoutineEntry* e : mine) Stop(e);
}

void RunRoutinePhase() {
  RunPass([](RoutineEntry* e, int64_t frame) {
    if (e->wait.kind == WaitKind::None || e->wait.kind == WaitKind::EndOfFrame) return false;
    try {
      return Ready(e, frame);
    } catch (...) {
      // A failing condition ends its routine, like any exception inside it.
      LogRoutineException(std::current_exception());
      // The routine isn't running here, so this frees e at once; returning false keeps RunPass()
      // from touching it.
      Stop(e);
      return false;
    }
  });
}

void RunEndOfFramePhase() {
  // Counted up before the pass, so a routine that awaits EndOfFrame again during it isn't resumed
  // twice. In phase 5, waits recorded at 4 run; new ones record 5 and run in phase 6.
  const int64_t phase = ++Sched().endPhases;
  RunPass([phase](RoutineEntry* e, int64_t) {
    return e->wait.kind == WaitKind::EndOfFrame && e->waitEndPhase < phase;
  });
}

void StopAllRoutinesEverywhere() {
  std::vector<RoutineEntry*> all;
  for (const auto& e : Sched().entries) {
    if (e) all.push_back(e.get());
  }
  for (RoutineEntry* e : all) Stop(e);
}

size_t RunningRoutineCount() {
  size_t n = 0;
  for (const auto& e : Sched().entries) n += e ? 1 : 0;
  return n;
}

}  // namespace detail
}  // namespace engine
