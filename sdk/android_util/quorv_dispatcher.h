#pragma once
// A queue through which any thread hands actions to the main thread. PostTask
// only appends under the queue's lock; the dispatcher's scene object is made
// on the main thread (CheckInstance, run once the first scene has loaded), and
// tasks posted before it exists wait for its first frame. Once per frame the
// posted tasks move, under the lock, to the running list and then run outside
// it in posting order; a task that throws is logged at error level and the
// next one runs. A task posted by a task runs in the next frame.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace VQ::SDK {

class QuorvDispatcher : public engine::Component {
 public:
  static constexpr const char* kObjectName = "QuorvDispatcher";

  enum class TaskTag { Other = 0, Init = 1, AD = 2, Pay = 3 };

  class QuorvDispatcherTask {
   public:
    QuorvDispatcherTask(std::function<void()> action, TaskTag tag) : action_(std::move(action)), tag_(tag) {}
    const std::function<void()>& Action() const { return action_; }
    TaskTag Tag() const { return tag_; }

   private:
    std::function<void()> action_;
    TaskTag tag_;
  };

  QuorvDispatcher() : engine::Component(engine::StepMask::Frame) {}

  // Any thread.
  static void PostTask(std::function<void()> action, TaskTag tag = TaskTag::Other);
  // Main thread: makes the dispatcher's object when there is none.
  static void CheckInstance();
  // Main thread: CheckInstance, then the dispatcher.
  static QuorvDispatcher* Instance();
  // Runs CheckInstance at the start of the next frame, once, on the main
  // thread: for the start-up code to call before the first scene loads.
  static void InstallStartupHook();

  static size_t PendingCount();
  // Drops posted tasks (the engine reset destroys the dispatcher itself).
  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<QuorvDispatcher> _instance;
  static inline std::mutex postTasksLock;  // guards postTasks
  static inline std::vector<QuorvDispatcherTask> postTasks;
  static inline std::vector<QuorvDispatcherTask> executing;  // main thread only
};

}  // namespace VQ::SDK
