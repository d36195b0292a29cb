#include "runtime/queue/queue_executor.h"

#include "runtime/errors.h"
#include "runtime/timers/timer_manager.h"

using Core::Timers::TimerManager;

namespace {

// The timer service, when it still exists; an executor may outlive its scene.
TimerManager* LiveTimers() { return TimerManager::m_Singleton.Get(); }

}  // namespace

QueueExecutor::~QueueExecutor() {
  if (TimerManager* timers = LiveTimers()) timers->Cancel(timerId);
}

void QueueExecutor::Dequeue() {
  if (queue.empty()) throw runtime::ArgumentOutOfRangeError("QueueExecutor.Dequeue: the queue is empty");
  queue.pop_front();
}

void QueueExecutor::Play() {
  if (isPlaying || queue.empty()) return;
  isPlaying = true;
  auto timer = TimerManager::Singleton()->Loop(nullptr, interval, [this] { PlayItem(); });
  // Known before the first item plays, so a Stop from its callback cancels it.
  timerId = timer->id;
  timer->PlayOnStart().SetDelay(0).Play();
}

void QueueExecutor::PlayItem() {
  if (queue.empty()) {
    isPlaying = false;
    if (TimerManager* timers = LiveTimers()) timers->Cancel(timerId);
    if (cmp) cmp();
    return;
  }
  std::any item = std::move(queue.front());
  queue.pop_front();
  if (playAction) playAction(item);
}

void QueueExecutor::Stop() {
  isPlaying = false;
  if (TimerManager* timers = LiveTimers()) timers->Cancel(timerId);
}

void QueueExecutor::Clear() {
  Stop();
  queue.clear();
}

void QueueExecutor::Dispose() {
  Stop();
  isDispose = true;
}
