#include "platform/engine/messages.h"

#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene.h"

namespace engine {
namespace {

struct Message {
  std::string objectName;
  std::string method;
  std::string text;
};

struct MessageState {
  std::mutex mutex;
  std::deque<Message> queue;
  int hookId = 0;  // 0: not installed
};

MessageState& State() {
  static MessageState state;
  return state;
}

void DeliverOne(const Message& m) {
  SceneObject* target = Scenes::FindFirstActive(m.objectName);
  if (!target) {
    EngineLog::Warning("message \"" + m.method + "\" not delivered: no active object named \"" +
                       m.objectName + "\"");
    return;
  }
  bool handled = false;
  for (Component* c : target->Components()) {
    if (c->IsDestroyed()) continue;  // an earlier receiver may have destroyed it
    try {
      handled = c->ReceiveMessage(m.method, m.text) || handled;
    } catch (const std::exception& e) {
      handled = true;  // it was meant for this component; its failure is the log entry
      EngineLog::Exception(e);
    } catch (...) {
      handled = true;
      EngineLog::ExceptionText("unknown exception in ReceiveMessage(\"" + m.method + "\")");
    }
  }
  if (!handled) {
    EngineLog::Warning("message \"" + m.method + "\" not delivered: no component of \"" +
                       m.objectName + "\" handles it");
  }
}

// Messages are delivered from the first thing of every frame; the engine
// reset clears the frame hooks, so its reset step puts the hook back.
const bool kRegistered = [] {
  MainThreadMessages::InstallFrameHook();
  AddResetStep([] {
    MainThreadMessages::ResetForTests();
    MainThreadMessages::InstallFrameHook();
  });
  return true;
}();

}  // namespace

void MainThreadMessages::Post(std::string objectName, std::string method, std::string text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.push_back({std::move(objectName), std::move(method), std::move(text)});
}

size_t MainThreadMessages::PendingCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

void MainThreadMessages::Deliver() {
  std::deque<Message> batch;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    batch.swap(s.queue);
  }
  for (const auto& m : batch) DeliverOne(m);
}

void MainThreadMessages::InstallFrameHook() {
  auto& s = State();
  if (s.hookId != 0) return;
  s.hookId = FrameDriver::AddPreFrameHook([] { MainThreadMessages::Deliver(); });
}

void MainThreadMessages::ResetForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  s.hookId = 0;  // the engine reset clears the frame hooks
}

}  // namespace engine
