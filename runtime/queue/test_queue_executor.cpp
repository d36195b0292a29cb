/*
 * Sets the queue's callbacks once in OnFirstFrame, then turns key presses into Enqueue and Play
 * calls. Items are queued as std::string, the one type the play callback writes.
 */
#include "runtime/queue/test_queue_executor.h"

#include <string>

#include "platform/engine/engine_log.h"
#include "platform/engine/input/input.h"

void TestQueueExecutor::OnFirstFrame() {
  _queueExecutor.SetPlayAction([](const std::any& item) {
    if (const auto* s = std::any_cast<std::string>(&item)) engine::EngineLog::Error(*s);
  });
  _queueExecutor.SetCmp([] { engine::EngineLog::Error("OnPlayEnd"); });
}

void TestQueueExecutor::OnFrame() {
  // The counter rises before use, so the first item reads 1.
  if (engine::Input::GetKeyDown("a")) _queueExecutor.Enqueue(std::to_string(++count));
  if (engine::Input::GetKeyDown("b")) {
    engine::EngineLog::Error("Play");
    _queueExecutor.Play();
  }
}
