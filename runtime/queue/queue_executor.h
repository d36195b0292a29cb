#pragma once
// Plays a first-in first-out queue at a fixed pace: the first item at once,
// then one item per interval, each handed to the play callback; when the
// queue has run dry the playback stops and the completion callback runs.
// Paced by an endless timer of TimerManager.
#include <any>
#include <deque>
#include <functional>

#include "runtime/singletons/singleton_interfaces.h"

class QueueExecutor : public IObjectNull {
 public:
  QueueExecutor() = default;
  ~QueueExecutor() override;

  std::deque<std::any> queue;
  float interval = 1;

  void SetPlayAction(std::function<void(const std::any&)> action) { playAction = std::move(action); }
  void SetCmp(std::function<void()> callback) { cmp = std::move(callback); }
  // Takes effect at the next Play.
  void SetInterval(float seconds) { interval = seconds; }

  void Enqueue(std::any item) { queue.push_back(std::move(item)); }
  // The queue must not be empty (runtime::ArgumentOutOfRangeError otherwise).
  void Dequeue();

  // Nothing while playing or with an empty queue; otherwise the first item
  // plays inside this call.
  void Play();
  // The timer's callback: plays the head item, or stops and completes.
  void PlayItem();
  // The queue is kept: a later Play goes on with the next item at once.
  void Stop();
  void Clear();
  void Dispose();
  bool IsNull() override { return isDispose; }

  bool IsPlaying() const { return isPlaying; }
  int TimerId() const { return timerId; }

 private:
  bool isPlaying = false;
  int timerId = 0;
  bool isDispose = false;
  std::function<void(const std::any&)> playAction;
  std::function<void()> cmp;
};
