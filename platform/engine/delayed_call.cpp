/*
 * Holds pending callbacks in one list, each tied to a component and stamped with a due time and a
 * running number. Invoke adds entries, Cancel and IsPending match them by owner and name, and
 * RunDue takes out and runs those that have come due. The list has no lock, so callers must not
 * use it from several threads at once.
 */
#include "platform/engine/delayed_call.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"

namespace engine {
namespace {

struct Call {
  Ref<Component> owner;
  const Component* key;  // compared even after the owner is gone
  std::string name;
  double due;
  uint64_t order;
  std::function<void()> fn;
};

struct CallState {
  std::vector<Call> calls;
  uint64_t nextOrder = 0;
};

CallState& State() {
  static auto* s = new CallState();
  return *s;
}

const bool kResetRegistered = [] {
  AddResetStep([] { State() = CallState{}; });
  return true;
}();

}  // namespace

void DelayedCalls::Invoke(Component* owner, std::string name, float delaySeconds, std::function<void()> call) {
  if (!owner || owner->IsDestroyed() || !call) return;
  // A negative, infinite or NaN delay counts as 0, which makes the call due at the next RunDue.
  const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0;
  auto& s = State();
  s.calls.push_back({owner, owner, std::move(name), FrameTime::TimeAsDouble() + delay, s.nextOrder++, std::move(call)});
}

void DelayedCalls::Cancel(Component* owner, std::string_view name) {
  std::erase_if(State().calls, [&](const Call& c) { return c.key == owner && (name.empty() || c.name == name); });
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) {
  return std::any_of(State().calls.begin(), State().calls.end(), [&](const Call& c) {
    // Entries of a destroyed owner stay listed until RunDue, so the owner is checked too.
    return c.key == owner && c.owner.Get() && (name.empty() || c.name == name);
  });
}

void DelayedCalls::RunDue() {
  auto& s = State();
  std::erase_if(s.calls, [](const Call& c) { return !c.owner.Get(); });
  const double now = FrameTime::TimeAsDouble() + 1e-9;
  // Due calls leave the shared list before the first one runs, so a callback can add calls without
  // disturbing the loop; those wait for the next RunDue, even with no delay.
  std::vector<Call> due;
  std::erase_if(s.calls, [&](Call& c) {
    if (c.due > now) return false;
    due.push_back(std::move(c));
    return true;
  });
  // Equal due times fall back to the running number: orders 5 and 3, both due at 2.0, run as 3,
  // then 5.
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Call& c : due) {
    if (!c.owner.Get()) continue;  // destroyed by an earlier call
    try {
      c.fn();
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    }
  }
}

}  // namespace engine
