#pragma once
// The timer service: a component singleton (on a root object named
// TimerManager, dying with its scene) that steps every live timer once per
// frame. Live timers sit densely in slots 0..usedCount-1 of one list and are
// found by id through one map; removal swaps the last timer into the gap, so
// a frame is one pass over them, block by block, with no allocation.
//
// Ids: slot | counter << 16, the counter running 1..32767 and round again,
// skipping values whose id is still live. At most 32768 timers are live; a
// request beyond that gets a detached, already cancelled record with id -1
// that is never stepped.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/singletons/singleton_mono.h"
#include "runtime/timers/timer.h"
#include "runtime/timers/timer_slot.h"
#include "runtime/timers/value_lane.h"

namespace Core::Timers {

inline constexpr std::string_view kCannotCancel = "can not Cancel timer index:";

class TimerManager : public SingletonMono<TimerManager> {
 public:
  static constexpr std::string_view TypeFullName() { return "Core.Timers.TimerManager"; }
  static constexpr int kMaxTimers = 32768;
  static constexpr uint32_t kMaxCounter = 32767;

  using TimerPtr = std::shared_ptr<Timer>;

  TimerManager() : SingletonMono(engine::StepMask::Frame) {}
  ~TimerManager() override;

  // One pass of `delay` seconds, played at once.
  TimerPtr Delay(TimerTarget target, float delay, std::function<void()> onStepEnd);
  TimerPtr Once(TimerTarget target, float time, std::function<void()> onStepEnd = nullptr);
  // Not played: the caller plays it. A count other than 1 repeats (-1: endless).
  TimerPtr Loop(TimerTarget target, float time, std::function<void()> onStepEnd, int count,
                std::function<void()> onAllEnd);
  TimerPtr Loop(TimerTarget target, float time, std::function<void()> onStepEnd, int count);
  TimerPtr Loop(TimerTarget target, float time, std::function<void()> onStepEnd);

  // Value timers of one pass; not played.
  template <class T>
  TimerPtr Add(TimerTarget target, T from, T to, float time, DoUpdate<T> onUpdate, float updateInterval = 0);
  TimerPtr Count(TimerTarget target, int from, int to, float time, DoUpdate<int> onUpdate,
                 int updateInterval = 1);
  TimerPtr Count(TimerTarget target, float from, float to, float time, DoUpdate<float> onUpdate,
                 float updateInterval = 1);
  // time = |to - from| / updateInterval in integer division (0 for an interval of 0).
  TimerPtr Count(TimerTarget target, int from, int to, DoUpdate<int> onUpdate, int updateInterval = 1);
  TimerPtr Count(TimerTarget target, float from, float to, DoUpdate<float> onUpdate, float updateInterval = 1);

  // Every live timer of that owner (by identity); nothing for null.
  void Cancel(const IObjectNull* target);
  // Ids below 1: nothing. Otherwise the timer under id, if any, and id = -1.
  void Cancel(int& id);
  void Pause(int id);
  void Resume(int id);
  // The live timer under id, or null.
  Timer* Find(int id) const;

  void SetIsShowLog(bool show) { isShowLog = show; }
  // The pause/resume lines are on and the list holds at most 100 slots.
  static bool IsShowLog();

  // Cancels every timer and drops the list.
  void ResetSingleton() override;

  const std::vector<TimerPtr>& Timers() const { return timers_; }
  int UsedCount() const { return usedCount_; }

  // One per-frame pass over every live timer (the component's frame step).
  void UpdateTimers();

  // The record changed: the pass steps it next time (timer_slot.h).
  void Touch(const Timer* timer);

 protected:
  void OnCreate() override;
  void OnFrame() override { UpdateTimers(); }

 private:
  static inline bool isShowLog = false;

  void Init();
  TimerPtr Register(TimerTarget target, float time);
  bool NextId(int slot, uint32_t& counter, int& id);
  void RemoveAt(int slot);
  void CancelTimer(Timer* timer);
  void Recycle(TimerPtr record);
  void CancelAll();
  void Release(Timer& record);
  // The slot's entry from its record, after the record's own step.
  void Refresh(int slot);
  TimerSlot Classify(int slot);
  // A float option's state and callback into the slot's lane, and back.
  static void Lend(ValueLane& lane, TimerOptionFloat& option);
  void ReturnLane(int slot);
  // A running pass with an update callback: its entry says Step for good.
  static bool EveryPass(const Timer& timer);

  // The pass (UpdateTimers), block by block.
  // What one slot's turn does: a lent lane's update worked out ahead, or the
  // slot's own step.
  struct Pending {
    int slot = 0;
    bool lane = false;
    float at = 0;
    float factor = 0;
    float value = 0;
  };
  // Works out the turns of slots from..to-1 into pending; returns the slot
  // after the last one read (it stops after a turn that must read a clock the
  // pass has not read yet).
  int Scan(int from, int to, Pending* pending, int& count);
  // Does the pending turns in order; returns the slot the pass goes on from.
  int Act(const Pending* pending, int count, int scanned);
  // Lane updates in a row share one callback scope (PassClock::CallbackRun).
  class LaneRun;
  // One slot's turn, as read now; returns the slot the pass goes on from.
  int StepSlot(int slot);
  // The step of a Value entry while its pass runs; false when the record's
  // own step is due (the pass ends, or its owner is gone).
  bool StepValue(int slot);
  // A lent lane's update callback, with its ease worked out, for the
  // slot's timer; the caller holds a PassClock::Callback. True when nothing
  // changed: Timer::valueStep_ then still names the timer, and the caller
  // puts back outer (its value before). Otherwise that is done here.
  bool CallLane(int slot, Timer* timer, float at, float factor, float value, const Timer::ValueStep& outer);
  // After a lane's callback that changed something: the callback back where
  // it belongs now.
  void LaneChanged(int slot, Timer* owner, TimerOptionFloat* option, unsigned generation, DoUpdate<float>& running,
                   const Timer::ValueStep& outer);
  // After a value step's callback: a record removed meanwhile goes back to
  // the pool, an entry changed meanwhile is filed anew.
  void FinishValueStep(int slot, Timer* timer, const Timer::ValueStep& outer);

  std::vector<TimerPtr> timers_;
  std::vector<TimerSlot> slots_;  // beside timers_, the same length
  std::vector<ValueLane> lanes_;  // beside slots_, the same length
  std::unordered_map<int, Timer*> timerIds_;
  int usedCount_ = 0;
  // Counts every change that code outside the pass makes, or that moves
  // slots: registration, removal, Touch (every change to a record or its
  // option), cancelling all, a pass starting. What a step read before is
  // still true while the count stands (Act, CallLane).
  uint64_t changes_ = 0;
  uint32_t globalCounter_ = 0;
  bool initialised_ = false;
};

template <class T>
TimerManager::TimerPtr TimerManager::Add(TimerTarget target, T from, T to, float time, DoUpdate<T> onUpdate,
                                         float updateInterval) {
  TimerPtr timer = Register(target, time);
  timer->SetOptionUpdate<T>(from, to, std::move(onUpdate));
  timer->SetUpdateInterval(updateInterval);
  return timer;
}

}  // namespace Core::Timers
