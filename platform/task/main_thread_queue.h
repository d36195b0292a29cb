#pragma once
// Work posted for the main thread's next frame step. The queue runs once per
// frame, before the frame's components; work posted while it runs waits for
// the following frame. Main thread only.
#include <cstddef>
#include <functional>

namespace task {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs what was posted before this call; one that throws is logged.
  static void RunPending();
  static size_t PendingCount();
};

}  // namespace task
