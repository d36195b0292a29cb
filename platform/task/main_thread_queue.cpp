/*
 * Keeps posted work in a list that a pre-frame hook runs and empties. Post() installs the hook,
 * and does so again on the first call after an engine reset.
 */
#include "platform/task/main_thread_queue.h"

#include <exception>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"

namespace task {
namespace {

struct QueueState {
  std::vector<std::function<void()>> pending;
  int hook = 0;
};

QueueState& State() {
  static QueueState state;
  return state;
}

// The frame hook goes with an engine reset; the queue then starts over.
void EnsureHook() {
  // The static initialiser registers the reset step once; adding it on each call would pile up
  // steps.
  static const bool resetStep = [] {
    engine::AddResetStep([] {
      State().pending.clear();
      State().hook = 0;
    });
    return true;
  }();
  (void)resetStep;
  if (State().hook == 0) State().hook = engine::FrameDriver::AddPreFrameHook([] { MainThreadQueue::RunPending(); });
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  EnsureHook();
  State().pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  // The swap gives the loop its own list, so a callback that posts cannot invalidate the
  // iteration.
  std::vector<std::function<void()>> batch;
  batch.swap(State().pending);
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      engine::EngineLog::Exception(e);
    }
  }
}

size_t MainThreadQueue::PendingCount() { return State().pending.size(); }

}  // namespace task
