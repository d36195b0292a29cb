#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/tween/sequence.h"

namespace tween {
namespace {

// Tweens leaving during a tick keep their slot (unlisted) until the tick
// ends, so the loop runs by index over a list that only grows meanwhile.
// `steps` holds the stepping records of `live`, index for index: the pass
// walks them and reaches a tween object only when it must.
struct ManagerState {
  std::vector<TweenHandle> live;
  std::vector<TweenStep*> steps;
  size_t listed = 0;
  bool ticking = false;
  bool hooked = false;
};

ManagerState& State() {
  static auto* s = new ManagerState();
  return *s;
}

void Hook() { TweenManager::Tick(engine::FrameTime::DeltaTime(), engine::FrameTime::UnscaledDeltaTime()); }

const bool kResetRegistered = [] {
  engine::AddResetStep([] { State() = ManagerState{}; });
  return true;
}();

// The live top-level tweens right now (callbacks may change the list).
std::vector<TweenHandle> Snapshot() {
  std::vector<TweenHandle> out;
  for (const TweenHandle& t : State().live)
    if (t && t->IsActive() && !t->InSequence()) out.push_back(t);
  return out;
}

bool Holds(const TweenHandle& t, const engine::Object* target) {
  if (t->Target().Get() == target) return true;
  auto* sequence = dynamic_cast<const Sequence*>(t.get());
  return sequence && sequence->Holds(target);
}

}  // namespace

TweenHandle TweenManager::Add(TweenHandle tween) {
  auto& s = State();
  if (!s.hooked) {
    s.hooked = true;
    engine::FrameDriver::AddPreFrameHook(Hook);
  }
  if (tween && !tween->step_->listed) {
    tween->step_->listed = true;
    s.live.push_back(tween);
    s.steps.push_back(tween->step_);
    ++s.listed;
  }
  return tween;
}

size_t TweenManager::ActiveCount() { return State().listed; }

void TweenManager::Forget(Tween* tween) {
  auto& s = State();
  if (!tween->step_->listed) return;
  tween->step_->listed = false;
  --s.listed;
  if (!s.ticking) {
    auto it = std::find(s.steps.begin(), s.steps.end(), tween->step_);
    if (it != s.steps.end()) {
      s.live.erase(s.live.begin() + (it - s.steps.begin()));
      s.steps.erase(it);
    }
  }
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  auto& s = State();
  if (s.ticking) return;  // a callback ticking by hand: the running tick goes on
  s.ticking = true;
  // Tweens added during this tick lie past `count`: they start next tick.
  const size_t count = s.live.size();
  Tween::TickListed(s.steps, count, scaledDelta, unscaledDelta);
  s.ticking = false;
  if (s.live.size() != s.listed) {
    std::erase_if(s.steps, [](const TweenStep* step) { return !step->listed; });
    std::erase_if(s.live, [](const TweenHandle& t) { return !t->step_->listed; });
  }
}

int TweenManager::KillAll(bool complete) {
  const std::vector<TweenHandle> current = Snapshot();
  for (const TweenHandle& t : current) t->Kill(complete);
  return static_cast<int>(current.size());
}

int TweenManager::KillTarget(const engine::Object* target, bool complete) {
  if (!target) return 0;
  const std::vector<TweenHandle> current = Snapshot();
  int count = 0;
  for (const TweenHandle& t : current) {
    if (t->IsActive() && Holds(t, target)) {
      t->Kill(complete);
      ++count;
    }
  }
  return count;
}

}  // namespace tween
