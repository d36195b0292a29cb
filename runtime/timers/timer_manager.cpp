#include "runtime/timers/timer_manager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/engine_log.h"
#include "runtime/pools/pool_data.h"
#include "runtime/timers/pass_clock.h"

namespace Core::Timers {

void TimerManager::OnCreate() {
  SingletonMono<TimerManager>::OnCreate();
  Init();
}

void TimerManager::Init() {
  if (initialised_) return;
  initialised_ = true;
  timers_.reserve(256);
  timerIds_.reserve(256);
  usedCount_ = 0;
}

bool TimerManager::IsShowLog() { return isShowLog && Singleton()->timers_.size() <= 100; }

bool TimerManager::NextId(int slot, uint32_t& counter, int& id) {
  for (uint32_t tries = 0; tries < kMaxCounter; ++tries) {
    globalCounter_ = globalCounter_ >= kMaxCounter ? 1 : globalCounter_ + 1;
    int candidate = static_cast<int>(static_cast<uint32_t>(slot) | (globalCounter_ << 16));
    if (timerIds_.find(candidate) == timerIds_.end()) {
      counter = globalCounter_;
      id = candidate;
      return true;
    }
  }
  return false;
}

TimerManager::TimerPtr TimerManager::Register(TimerTarget target, float time) {
  // A NaN or infinite time would never end, or step values into NaN.
  if (!std::isfinite(time)) throw std::invalid_argument("timer time is not a finite number: " + std::to_string(time));
  Init();
  TimerPtr timer = Core::Pool::PoolData::Singleton().Pop<Timer>();
  uint32_t counter = 0;
  int id = 0;
  if (usedCount_ >= kMaxTimers || !NextId(usedCount_, counter, id)) {
    // Refused: a record of the caller's own, never registered or stepped.
    timer = std::make_shared<Timer>();
    timer->Init(target, time);
    timer->MarkCancelled();
    timer->id = -1;
    return timer;
  }
  int slot = usedCount_;
  if (slot < static_cast<int>(timers_.size())) {
    timers_[slot] = timer;
  } else {
    timers_.push_back(timer);
  }
  timer->index_ = slot;
  timer->_counter = counter;
  timer->id = id;
  timerIds_[id] = timer.get();
  ++usedCount_;
  timer->Init(target, time);
  return timer;
}

void TimerManager::RemoveAt(int slot) {
  TimerPtr record = std::move(timers_[slot]);
  timerIds_.erase(record->id);
  int last = usedCount_ - 1;
  if (slot != last) {
    timers_[slot] = std::move(timers_[last]);
    timers_[slot]->index_ = slot;
  }
  timers_[last].reset();
  --usedCount_;
  Recycle(std::move(record));
}

void TimerManager::Recycle(TimerPtr record) {
  if (record->stepDepth_ > 0) {
    // Still in its own step: the step ends first, then the record goes back.
    Timer* raw = record.get();
    raw->recycleAfterStep_ = std::move(record);
    return;
  }
  std::shared_ptr<Core::Pool::IObjectPool> item = std::move(record);
  PassClock::Callback outside;  // the pool may log
  Core::Pool::PoolData::Singleton().Push(item);
}

void TimerManager::CancelTimer(Timer* timer) {
  TimerPtr keep;
  if (timer->index_ < 0 || timer->index_ >= usedCount_ || timers_[timer->index_].get() != timer) {
    engine::EngineLog::Error(std::string(kCannotCancel) + std::to_string(timer->index_));
  } else {
    keep = timers_[timer->index_];
    RemoveAt(timer->index_);
  }
  timer->MarkCancelled();
}

void TimerManager::UpdateTimers() {
  PassClock::Pass pass;
  for (int i = 0; i < usedCount_;) {
    if (timers_[i]->Step()) {
      ++i;
    } else {
      RemoveAt(i);
    }
  }
}

TimerManager::TimerPtr TimerManager::Delay(TimerTarget target, float delay, std::function<void()> onStepEnd) {
  TimerPtr timer = Register(target, delay);
  timer->SetOnStepEnd(std::move(onStepEnd));
  timer->Play();
  return timer;
}

TimerManager::TimerPtr TimerManager::Once(TimerTarget target, float time, std::function<void()> onStepEnd) {
  TimerPtr timer = Register(target, time);
  if (onStepEnd) timer->SetOnStepEnd(std::move(onStepEnd));
  timer->Play();
  return timer;
}

TimerManager::TimerPtr TimerManager::Loop(TimerTarget target, float time, std::function<void()> onStepEnd,
                                          int count, std::function<void()> onAllEnd) {
  TimerPtr timer = Register(target, time);
  if (timer->id == -1) return timer;
  if (count != 1) timer->SetLoopCount(count, LoopType::Restart);
  if (onStepEnd) timer->SetOnStepEnd(std::move(onStepEnd));
  if (onAllEnd) timer->SetOnAllEnd(std::move(onAllEnd));
  return timer;
}

TimerManager::TimerPtr TimerManager::Loop(TimerTarget target, float time, std::function<void()> onStepEnd,
                                          int count) {
  return Loop(target, time, std::move(onStepEnd), count, nullptr);
}

TimerManager::TimerPtr TimerManager::Loop(TimerTarget target, float time, std::function<void()> onStepEnd) {
  return Loop(target, time, std::move(onStepEnd), -1, nullptr);
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, int from, int to, float time,
                                           DoUpdate<int> onUpdate, int updateInterval) {
  return Add<int>(target, from, to, time, std::move(onUpdate), static_cast<float>(updateInterval));
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, float from, float to, float time,
                                           DoUpdate<float> onUpdate, float updateInterval) {
  return Add<float>(target, from, to, time, std::move(onUpdate), updateInterval);
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, int from, int to, DoUpdate<int> onUpdate,
                                           int updateInterval) {
  int64_t span = std::llabs(static_cast<int64_t>(to) - from);
  float time = updateInterval == 0 ? 0.0f : static_cast<float>(span / updateInterval);
  return Count(target, from, to, time, std::move(onUpdate), updateInterval);
}

TimerManager::TimerPtr TimerManager::Count(TimerTarget target, float from, float to, DoUpdate<float> onUpdate,
                                           float updateInterval) {
  float time = std::fabs(to - from) / updateInterval;
  return Count(target, from, to, time, std::move(onUpdate), updateInterval);
}

void TimerManager::Cancel(const IObjectNull* target) {
  if (!target) return;
  for (int i = 0; i < usedCount_;) {
    Timer* t = timers_[i].get();
    if (t->_target.Is(target)) {
      CancelTimer(t);
    } else {
      ++i;
    }
  }
}

void TimerManager::Cancel(int& id) {
  if (id < 1) return;
  if (Timer* t = Find(id)) CancelTimer(t);
  id = -1;
}

Timer* TimerManager::Find(int id) const {
  auto it = timerIds_.find(id);
  return it == timerIds_.end() ? nullptr : it->second;
}

void TimerManager::Pause(int id) {
  if (Timer* t = Find(id)) t->Pause();
}

void TimerManager::Resume(int id) {
  if (Timer* t = Find(id)) t->Resume();
}

void TimerManager::CancelAll() {
  for (int i = 0; i < usedCount_; ++i) {
    TimerPtr record = std::move(timers_[i]);
    timerIds_.erase(record->id);
    Recycle(std::move(record));
  }
  usedCount_ = 0;
}

void TimerManager::ResetSingleton() {
  CancelAll();
  timers_.clear();
  timers_.shrink_to_fit();
  timerIds_.clear();
}

}  // namespace Core::Timers
