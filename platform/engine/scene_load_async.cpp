/*
 * Spreads scene loads over frames as seen by the caller, while the real load is one immediate
 * Scenes::Load call. LoadAsync queues an operation, and a single pre-frame hook advances the
 * queued operations, loads the scene once progress is ready and activation is allowed, then runs
 * the callbacks.
 */
#include "platform/engine/scene_load_async.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"

namespace engine {
namespace {

constexpr float kReadyProgress = 0.9f;

struct LoadState {
  std::vector<std::shared_ptr<SceneLoadOperation>> pending;
  // Zero means no hook is installed; a reset returns to that, so the next LoadAsync adds one.
  int hook = 0;
  int loadFrames = 3;
};

LoadState& State() {
  static LoadState state;
  return state;
}

}  // namespace

// On a finished operation the callback runs at once, inside this call.
void SceneLoadOperation::Completed(std::function<void(SceneLoadOperation&)> callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}



std::shared_ptr<SceneLoadOperation> AsyncSceneLoads::LoadAsync(std::string name, LoadMode mode) {
  static const bool resetStep = [] {
    AddResetStep([] {
      State().pending.clear();
      State().hook = 0;
      State().loadFrames = 3;
    });
    return true;
  }();
  (void)resetStep;
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = std::move(name);
  op->mode_ = mode;
  LoadState& s = State();
  s.pending.push_back(op);
  if (s.hook == 0) {
    s.hook = FrameDriver::AddPreFrameHook([] {
      // A copy, because callbacks may queue further loads and change the pending list during the
      // loop.
      auto batch = State().pending;
      for (auto& pending : batch) {
        SceneLoadOperation& o = *pending;
        if (!Scenes::IsRegistered(o.name_)) {
          EngineLog::Error("cannot load scene \"" + o.name_ + "\": no such scene");
          o.progress_ = 1;
        } else if (o.progress_ < kReadyProgress) {
          ++o.frames_;
          // With 3 load frames progress goes about 0.3, 0.6, 0.9; the load itself waits for a
          // later pass.
          o.progress_ = std::min(kReadyProgress, kReadyProgress * static_cast<float>(o.frames_) /
                                                     static_cast<float>(State().loadFrames));
          continue;
        } else if (!o.allowSceneActivation) {
          continue;
        } else {
          o.scene_ = Scenes::Load(o.name_, o.mode_);
          o.progress_ = 1;
        }
        auto& list = State().pending;
        list.erase(std::remove(list.begin(), list.end(), pending), list.end());
        // Set before the callbacks run, so a callback registered from within one is called
        // directly. Failed loads complete this way too.
        o.done_ = true;
        auto callbacks = std::move(o.completed_);
        o.completed_.clear();
        for (auto& callback : callbacks) {
          try {
            callback(o);
          } catch (const std::exception& e) {
            EngineLog::Exception(e);
          }
        }
      }
    });
  }
  return op;
}

void AsyncSceneLoads::SetLoadFrames(int frames) { State().loadFrames = std::max(1, frames); }

int AsyncSceneLoads::LoadFrames() { return State().loadFrames; }

size_t AsyncSceneLoads::Pending() { return State().pending.size(); }

}  // namespace engine
