#pragma once
// A keyboard test of the paced queue: key A enqueues the next number as
// text, key B writes "Play" and starts playback; each item is written as an
// engine error and the completion as "OnPlayEnd". The keys are read from the
// engine's input (names "a" and "b"), as pressed in that frame.

#include "platform/engine/component.h"
#include "runtime/queue/queue_executor.h"

class TestQueueExecutor : public engine::Component {
 public:
  TestQueueExecutor() : engine::Component(engine::StepMask::Frame) {}

  QueueExecutor& Executor() { return _queueExecutor; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  QueueExecutor _queueExecutor;
  int count = 0;
};
