#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"

namespace tween {
namespace {

struct ManagerState {
  std::vector<TweenHandle> live;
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

}  // namespace

TweenHandle TweenManager::Add(TweenHandle tween) {
  auto& s = State();
  if (!s.hooked) {
    s.hooked = true;
    engine::FrameDriver::AddPreFrameHook(Hook);
  }
  s.live.push_back(tween);
  return tween;
}

size_t TweenManager::ActiveCount() { return State().live.size(); }

void TweenManager::Forget(const Tween* tween) {
  std::erase_if(State().live, [tween](const TweenHandle& t) { return t.get() == tween; });
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  // Tweens created during this tick are not in the copy: they start next tick.
  const std::vector<TweenHandle> current = State().live;
  for (const TweenHandle& t : current) t->Tick(scaledDelta, unscaledDelta);
}

int TweenManager::KillAll(bool complete) {
  const std::vector<TweenHandle> current = State().live;
  for (const TweenHandle& t : current) t->Kill(complete);
  return static_cast<int>(current.size());
}

int TweenManager::KillTarget(const engine::Object* target, bool complete) {
  const std::vector<TweenHandle> current = State().live;
  int count = 0;
  for (const TweenHandle& t : current) {
    if (target && t->Target().Get() == target) {
      t->Kill(complete);
      ++count;
    }
  }
  return count;
}

}  // namespace tween
