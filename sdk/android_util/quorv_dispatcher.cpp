/*
 * Runs actions posted from any thread on the main thread, in one batch per frame. The queue is
 * static, so posting needs no dispatcher object, but draining it needs a live one whose OnFrame
 * runs. InstallStartupHook and Instance both lead to CheckInstance, whose new component registers
 * itself in OnCreate and clears the registration in OnDestroy.
 */
#include "sdk/android_util/quorv_dispatcher.h"

#include <memory>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace VQ::SDK {

void QuorvDispatcher::PostTask(std::function<void()> action, TaskTag tag) {
  std::lock_guard lock(postTasksLock);
  postTasks.emplace_back(std::move(action), tag);
}

size_t QuorvDispatcher::PendingCount() {
  std::lock_guard lock(postTasksLock);
  return postTasks.size();
}

void QuorvDispatcher::ResetForTests() {
  std::lock_guard lock(postTasksLock);
  postTasks.clear();
}

void QuorvDispatcher::CheckInstance() {
  if (_instance) return;
  engine::SceneObject* holder = engine::SceneObject::Create(kObjectName);
  holder->Add<QuorvDispatcher>();  // its creation keeps the object across loads and registers it
}

QuorvDispatcher* QuorvDispatcher::Instance() {
  CheckInstance();
  return _instance.Get();
}

void QuorvDispatcher::InstallStartupHook() {
  // The hook needs its own id to remove itself, but the id exists only after AddPreFrameHook
  // returns, so both sides share it through this pointer.
  auto id = std::make_shared<int>(0);
  *id = engine::FrameDriver::AddPreFrameHook([id] {
    engine::FrameDriver::RemovePreFrameHook(*id);
    CheckInstance();
  });
}

void QuorvDispatcher::OnCreate() {
  engine::SceneObject* object = GetSceneObject();
  if (object->Parent() == nullptr) engine::Scenes::KeepAcrossSceneLoads(object);
  if (!_instance) _instance = engine::Ref<QuorvDispatcher>(this);
}

void QuorvDispatcher::OnFrame() {
  {
    // The lock ends before any action runs, because PostTask takes the same non-recursive mutex
    // and a task may post.
    std::lock_guard lock(postTasksLock);
    for (auto& task : postTasks) executing.push_back(std::move(task));
    postTasks.clear();
  }
  for (const auto& task : executing) {
    // An empty action is skipped; calling it would throw std::bad_function_call and log an error.
    if (!task.Action()) continue;
    try {
      task.Action()();
    } catch (const std::exception& e) {
      engine::EngineLog::Error(std::string("QuorvDispatcher task failed: ") + e.what());
    } catch (...) {
      engine::EngineLog::Error("QuorvDispatcher task failed: unknown error");
    }
  }
  executing.clear();
}

void QuorvDispatcher::OnDestroy() {
  // A dispatcher that is not the registered one leaves the queue and the registration alone.
  if (_instance.Get() != this) return;
  {
    std::lock_guard lock(postTasksLock);
    postTasks.clear();
  }
  executing.clear();
  _instance = {};
}

}  // namespace VQ::SDK
