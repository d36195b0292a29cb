#pragma once
// A timer record: one-shot delays, counted or endless repeats, and value
// interpolations, stepped once per frame by TimerManager. Records are pooled
// and reused; the manager names a live one by its id.
//
// A step: an optional delay phase, then passes of `time` seconds. Callbacks
// in one step: onUpdate (pass ratio), the value option, an onStepEnd owed by
// PlayOnStart, then at the end of a pass onStepEnd and, after the last pass,
// onAllEnd. Overshoot past the end of a phase is carried into the next.
//
// A callback that throws is logged and the step goes on, so one failing
// callback never stops other timers. Callbacks may replace themselves, and
// a record cancelled by its own callback goes back to the pool only when its
// step has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/curve/keyframe_curve.h"
#include "runtime/errors.h"
#include "runtime/singletons/singleton_interfaces.h"
#include "runtime/timers/known_option.h"
#include "runtime/timers/loop_type.h"
#include "runtime/timers/pass_clock.h"
#include "runtime/timers/timer_option.h"
#include "runtime/timers/timer_option_manager.h"
#include "runtime/timers/timer_target.h"

namespace Core::Timers {

class TimerManager;
class Timer;

namespace detail {
struct ValueStep {
  Timer* timer = nullptr;
  bool recycle = false;
};
}  // namespace detail

inline constexpr std::string_view kEaseBeforeOption = "设置Ease之前 必须先设置 TimerOption 类型：SetOptionUpdate";

class Timer : public Core::Pool::IObjectPool {
 public:
  static constexpr std::string_view TypeFullName() { return "Core.Timers.Timer"; }

  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int id = 1;
  float time = 0;

  int index() const { return index_; }
  uint32_t counter() const { return _counter; }
  const TimerTarget& target() const { return _target; }

  // Back to a fresh record for target and time: one pass, paused, not started.
  Timer& Init(TimerTarget target, float time);
  // Starts the timer and makes its first step at once (a timer of no time
  // and no delay completes inside this call). Nothing once started.
  Timer& Play();
  // onStepEnd also fires at the start: when the delay ends, or at once.
  Timer& PlayOnStart();
  Timer& Pause();
  Timer& Resume();
  // Only before the first step.
  Timer& SetDelay(float delay);
  Timer& SetLoopCount(int loopCount = -1, LoopType loopType = LoopType::Restart);
  Timer& SetLoopType(LoopType loopType);
  Timer& SetOnStepEnd(std::function<void()> callback);
  Timer& SetOnAllEnd(std::function<void()> callback);
  Timer& SetOnUpdate(std::function<void(float)> callback);
  Timer& SetUpdateInterval(float interval);
  Timer& SetIgnoreTimeScale(bool ignore);
  Timer& UpdateNow();
  // A timer of no time counts as complete.
  float GetRatioComplete() const;
  float GetRatioRemaining() const;
  // Marks the record cancelled; it is dropped at its next step, paused or not.
  [[deprecated("cancel by id through TimerManager")]] Timer& Cancel() {
    MarkCancelled();
    return *this;
  }

  void OnRecycle() override;

  // Value options. A timer carries at most one, of one value kind, and it
  // must be attached before its ease is set.
  template <class T>
  Timer& SetOptionUpdate(T from, T to, DoUpdate<T> onUpdate);
  template <class T>
  Timer& SetOptionUpdate(DoUpdate<T> onUpdate);
  Timer& SetEase(int ease);
  Timer& SetEase(int ease, float overshootOrAmplitude, float period);
  Timer& SetEase(std::shared_ptr<const runtime::KeyframeCurve> curve);
  TimerOptionBase* Option() const { return optional_.get(); }

  // State, for diagnostics and tests.
  bool IsPaused() const { return isPaused_; }
  bool IsStarted() const { return isDoUpdated_; }
  int LoopCount() const { return loopCount_; }
  LoopType GetLoopType() const { return loopType_; }
  float Delay() const { return delay_; }
  float StartTime() const { return startTime_; }
  float EndTime() const { return endTime_; }
  float PausePassedTime() const { return pausePassedTime_; }
  // Seconds into the current pass, as a step now would count them.
  float PassedTime() const;
  bool IsReverse() const { return isReverse_; }
  bool IsIgnoreTimescale() const { return isIgnoreTimescale_; }

 private:
  friend class TimerManager;
  friend class TimerOptionBase;

  // One step; false when the manager should drop the timer.
  bool Step();
  void Complete(float now);
  void BeginPhase(float now) {
    startTime_ = now;
    endTime_ = PhaseLength() + now - pausePassedTime_;
  }
  float PhaseLength() const { return delay_ > 0 ? delay_ : time; }
  float Now() const { return PassClock::Now(isIgnoreTimescale_); }
  void MarkCancelled() {
    Touch();
    loopCount_ = 0;
    index_ = -1;
  }
  // Tells the manager's pass that this record changed (see timer_slot.h).
  void Touch();
  template <class F, class... A>
  void Call(F& slot, A... args);
  // The value option at t seconds of the pass, through its class when known.
  void UpdateOption(float t, KnownOption kind);
  void EndStep() {
    if (--stepDepth_ == 0 && recycleAfterStep_ && this != valueStep_.timer) RecycleAfterStep();
  }
  // The record whose value option the pass is updating without a step of
  // the record (TimerManager::StepValue), and whether it was removed meanwhile.
  using ValueStep = detail::ValueStep;
  static inline ValueStep valueStep_;
  // An option's update at t seconds of a pass of duration seconds, as a
  // callback: a failure is logged and the pass goes on.
  static void UpdateValue(TimerOptionBase& option, KnownOption kind, float t, float duration);
  // A value lane's callback (value_lane.h), as a callback: a failure is
  // logged and the pass goes on. The caller holds a PassClock::Callback.
  // Inline: the pass makes one per running value timer.
  static void CallValue(DoUpdate<float>& callback, float t, float value) {
    try {
      callback(t, value);
    } catch (...) {
      LogValueFailure();
    }
  }
  // Inside a catch block: logs the failure in flight.
  static void LogValueFailure();
  void RecycleAfterStep();
  template <class T>
  TimerOption<T>* InitOption();

  // The fields are laid out by use, so a step that calls nothing reads the
  // first 128 bytes of the record (with id and time above) and no more. The
  // record is not over-aligned: a pass walks thousands of records, and a
  // smaller record is worth more than a line boundary.
  //
  // Read by every step.
  int loopCount_ = 0;
  // Steps in progress on this record (a callback may step it again).
  int stepDepth_ = 0;
  float delay_ = 0;
  float endTime_ = 0;
  float passedTime_ = 0;
  float interval_ = 0;
  int updateCount_ = -1;
  LoopType loopType_ = LoopType::None;
  bool isPaused_ = false;
  bool isDoUpdated_ = false;
  bool isIgnoreTimescale_ = true;
  bool isPlayOnStart_ = false;
  bool isReverse_ = false;
  std::unique_ptr<TimerOptionBase> optional_;
  // Holds a record removed during its own step until the step ends.
  std::shared_ptr<Timer> recycleAfterStep_;
  std::function<void(float)> onUpdate_;
  TimerTarget _target;

  // Read when a phase ends, on pause and resume, and by the manager.
  float startTime_ = 0;
  float pausePassedTime_ = 0;
  int index_ = -1;
  uint32_t _counter = 0;
  // Bumped by every callback change, so a running callback is put back only
  // when nothing replaced it meanwhile.
  unsigned callbackGeneration_ = 0;
  // The manager whose list holds this record, while it does.
  TimerManager* manager_ = nullptr;
  std::function<void()> onStepEnd_;
  std::function<void()> onAllEnd_;
};

template <class T>
TimerOption<T>* Timer::InitOption() {
  if (loopCount_ == 0) return nullptr;
  Touch();
  if (!optional_) {
    optional_ = TimerOptionManager::Singleton().Pop<T>();
    if (!optional_) return nullptr;
    optional_->owner_ = this;
  }
  if (optional_->type != CSTypeOf_v<T>) {
    throw runtime::ArgumentError("a timer's value option keeps its first value kind: has " +
                                 std::string(CSTypeName(optional_->type)) + ", asked for " +
                                 std::string(CSTypeName(CSTypeOf_v<T>)));
  }
  return static_cast<TimerOption<T>*>(optional_.get());
}

template <class T>
Timer& Timer::SetOptionUpdate(T from, T to, DoUpdate<T> onUpdate) {
  if (TimerOption<T>* o = InitOption<T>()) {
    o->SetFromToValue(from, to);
    o->SetOnUpdate(std::move(onUpdate));
  }
  return *this;
}

template <class T>
Timer& Timer::SetOptionUpdate(DoUpdate<T> onUpdate) {
  if (TimerOption<T>* o = InitOption<T>()) o->SetOnUpdate(std::move(onUpdate));
  return *this;
}

}  // namespace Core::Timers
