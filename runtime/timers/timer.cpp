/*
 * Runs a single timer record: its setters, its clock arithmetic and the step that fires its
 * callbacks. Init resets a record, setters fill it, Play makes the first step, and later steps
 * come from the manager or UpdateNow. Step works out the seconds left in the current phase from
 * endTime_, calls what is due and hands a finished phase to Complete, which sets up the next one
 * through BeginPhase. Setters of the timer's own fields call Touch first, as the manager keeps
 * worked-out copies of that state which would otherwise go stale.
 */
#include "runtime/timers/timer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "runtime/log.h"
#include "runtime/pools/pool_data.h"
#include "runtime/text/number_format.h"
#include "runtime/timers/saturate.h"
#include "runtime/timers/timer_manager.h"

namespace Core::Timers {
namespace {

// Call only from a catch block: the bare throw rethrows the failure in flight, and with none it
// would end the process.
void LogCallbackFailure() {
  try {
    throw;
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  } catch (...) {
    engine::EngineLog::ExceptionText("a timer callback failed with an unknown exception");
  }
}

std::string F(float v) { return text::FormatFloat(v); }

bool ShowLog() { return Log::IsCanLog && TimerManager::IsShowLog(); }

}  // namespace

// Calls a callback slot. The callback runs from a local so that it may
// replace or clear its own slot; it goes back only if nobody changed the
// slot meanwhile. A failure is logged and the step goes on.
template <class F, class... A>
void Timer::Call(F& slot, A... args) {
  if (!slot) return;
  unsigned generation = callbackGeneration_;
  F running = std::move(slot);
  // A moved-from std::function holds an unspecified value, so the slot is emptied by hand; a step
  // made inside the callback then finds nothing to call.
  slot = nullptr;
  {
    PassClock::Callback outside;
    try {
      running(args...);
    } catch (...) {
      LogCallbackFailure();
    }
  }
  if (callbackGeneration_ == generation) slot = std::move(running);
}

Timer& Timer::Init(TimerTarget target, float t) {
  Touch();
  // Keeps a callback that is running now from being put back into a slot cleared here.
  ++callbackGeneration_;
  onStepEnd_ = nullptr;
  onAllEnd_ = nullptr;
  onUpdate_ = nullptr;
  interval_ = 0;
  updateCount_ = -1;
  loopType_ = LoopType::None;
  delay_ = 0;
  isIgnoreTimescale_ = true;
  pausePassedTime_ = 0;
  passedTime_ = 0;
  isReverse_ = false;
  isPlayOnStart_ = false;
  _target = target;
  time = t;
  loopCount_ = 1;
  isPaused_ = true;
  isDoUpdated_ = false;
  return *this;
}

Timer& Timer::Play() {
  Touch();
  if (isDoUpdated_) return *this;
  if (time + delay_ <= 0) {
    isPaused_ = false;
  } else {
    Resume();
  }
  // The result can be ignored: a timer that finishes here has loopCount_ 0, and the manager drops
  // it at its next step.
  Step();
  return *this;
}

Timer& Timer::PlayOnStart() {
  Touch();
  if (delay_ > 0) {
    isPlayOnStart_ = true;
  } else {
    // Counts as a step, so a record cancelled by this callback is held in recycleAfterStep_ until
    // EndStep.
    ++stepDepth_;
    Call(onStepEnd_);
    EndStep();
  }
  return *this;
}

Timer& Timer::Pause() {
  Touch();
  if (isPaused_ || loopCount_ == 0) return *this;
  isPaused_ = true;
  float now = Now();
  // BeginPhase takes this off again on Resume: 5 s started at 10 and paused at 12 keeps 2; resumed
  // at 20, it ends at 5 + 20 - 2 = 23.
  pausePassedTime_ += now - startTime_;
  if (ShowLog()) {
    Log::log(" Pause id:" + std::to_string(id) + " index:" + std::to_string(index_) + " startTime:" +
             F(startTime_) + " curTime:" + F(now) + " passedTime:" + F(pausePassedTime_) + " ");
  }
  return *this;
}

Timer& Timer::Resume() {
  Touch();
  if (!isPaused_ || loopCount_ == 0) return *this;
  isPaused_ = false;
  BeginPhase(Now());
  if (ShowLog()) {
    Log::log("Resume id:" + std::to_string(id) + " index:" + std::to_string(index_) + " startTime:" +
             F(startTime_) + " endTime:" + F(endTime_) + " remainTime:" + F(endTime_ - startTime_));
  }
  return *this;
}

Timer& Timer::SetDelay(float delay) {
  Touch();
  if (isDoUpdated_) return *this;
  delay_ = delay;
  BeginPhase(Now());
  return *this;
}

Timer& Timer::SetLoopCount(int loopCount, LoopType loopType) {
  Touch();
  loopCount_ = loopCount;
  loopType_ = loopType;
  return *this;
}

Timer& Timer::SetLoopType(LoopType loopType) {
  Touch();
  loopType_ = loopType;
  return *this;
}

Timer& Timer::SetOnStepEnd(std::function<void()> callback) {
  Touch();
  ++callbackGeneration_;
  onStepEnd_ = std::move(callback);
  return *this;
}

Timer& Timer::SetOnAllEnd(std::function<void()> callback) {
  Touch();
  ++callbackGeneration_;
  onAllEnd_ = std::move(callback);
  return *this;
}

Timer& Timer::SetOnUpdate(std::function<void(float)> callback) {
  Touch();
  ++callbackGeneration_;
  onUpdate_ = std::move(callback);
  return *this;
}

Timer& Timer::SetUpdateInterval(float interval) {
  Touch();
  interval_ = interval;
  return *this;
}

Timer& Timer::SetIgnoreTimeScale(bool ignore) {
  Touch();
  isIgnoreTimescale_ = ignore;
  return *this;
}

Timer& Timer::UpdateNow() {
  Touch();
  Step();
  return *this;
}

void Timer::Touch() {
  // A record outside the manager's list has no entry to mark.
  if (manager_) manager_->Touch(this);
}

float Timer::PassedTime() const {
  // A pass may skip a waiting timer's step (timer_slot.h), so the figure is
  // worked out when asked rather than read from the last step.
  if (isDoUpdated_ && !isPaused_ && delay_ <= 0 && loopCount_ != 0) return time - (endTime_ - Now());
  return passedTime_;
}

float Timer::GetRatioComplete() const {
  float r = endTime_ - Now();
  if (r > 0 && time > 0) return 1 - r / time;
  return 1;
}

float Timer::GetRatioRemaining() const {
  float r = endTime_ - Now();
  if (r > 0 && time > 0) return r / time;
  return 0;
}

void Timer::OnRecycle() {
  Touch();
  if (optional_) {
    // Cleared first, so a later GiveBack on the option cannot touch this timer.
    optional_->owner_ = nullptr;
    TimerOptionBase::Dispose(std::move(optional_));
  }
}

// Touching the owner makes the manager return a callback it holds in a lane.
void TimerOptionBase::GiveBack() {
  if (owner_) owner_->Touch();
}

Timer& Timer::SetEase(int ease) {
  if (!optional_) {
    engine::EngineLog::Error(kEaseBeforeOption);
    return *this;
  }
  optional_->SetEase(ease);
  return *this;
}

Timer& Timer::SetEase(int ease, float overshootOrAmplitude, float period) {
  if (!optional_) {
    engine::EngineLog::Error(kEaseBeforeOption);
    return *this;
  }
  optional_->SetOverShootAndPeriod(overshootOrAmplitude, period);
  optional_->SetEase(ease);
  return *this;
}

Timer& Timer::SetEase(std::shared_ptr<const runtime::KeyframeCurve> curve) {
  if (!optional_) {
    engine::EngineLog::Error(kEaseBeforeOption);
    return *this;
  }
  optional_->SetEase(std::move(curve));
  return *this;
}

void Timer::UpdateOption(float t, KnownOption kind) { UpdateValue(*optional_, kind, t, time); }

void Timer::UpdateValue(TimerOptionBase& option, KnownOption kind, float t, float duration) {
  PassClock::Callback outside;
  try {
    UpdateOptionAs(kind, option, t, duration);
  } catch (...) {
    LogCallbackFailure();
  }
}

void Timer::LogValueFailure() { LogCallbackFailure(); }

void Timer::RecycleAfterStep() {
  // Emptying the field ends the record's reference to itself; self keeps it alive through the
  // push.
  std::shared_ptr<Core::Pool::IObjectPool> self = std::move(recycleAfterStep_);
  PassClock::Callback outside;  // the pool may log
  Core::Pool::PoolData::Singleton().Push(self);
}

bool Timer::Step() {
  // A finished or cancelled timer goes first, also while paused.
  if (loopCount_ == 0) return false;
  // Tested before the owner, so a paused timer stays listed even when its owner is gone.
  if (isPaused_) return true;
  if (_target.IsNull()) return false;

  ++stepDepth_;
  struct Scope {
    Timer* t;
    // Runs on every way out, and last, because EndStep may hand the record to the pool.
    ~Scope() { t->EndStep(); }
  } scope{this};

  float now = Now();
  float r;
  if (!isDoUpdated_) {
    BeginPhase(now);
    isDoUpdated_ = true;
    r = PhaseLength();
  } else {
    r = endTime_ - now;
  }

  if (delay_ > 0) {
    if (r > 0) return true;
    if (isPlayOnStart_) {
      isPlayOnStart_ = false;
      Call(onStepEnd_);
    }
    Complete(now);
    return true;
  }

  passedTime_ = time - r;

  if (interval_ > 0) {
    int bucket = SaturateCast<int>(passedTime_ / interval_);
    // With an interval of 0.5, 1.2 s is bucket 2, and steps are skipped until 1.5 s gives bucket
    // 3. The -1 set for each new pass lets its first step through.
    if (bucket == updateCount_) return true;
    updateCount_ = bucket;
  } else if (updateCount_ == -1) {
    // Marks that this pass has been stepped; while it is -1 the manager's Classify keeps stepping
    // the record.
    updateCount_ = 0;
  }

  if (onUpdate_) Call(onUpdate_, time > 0 ? std::clamp(passedTime_ / time, 0.0f, 1.0f) : 1.0f);

  if (optional_) {
    // Reverse passes of a ping-pong timer run the value back to its start.
    float t = loopType_ == LoopType::PingPong && isReverse_ ? time - passedTime_ : passedTime_;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when time is negative. On a reverse pass of 2 s, 0.5 s passed gives 1.5.
    UpdateOption(std::clamp(t, 0.0f, std::max(time, 0.0f)), KnownOptionOf(*optional_));
  }

  // Still owed here if, for instance, SetDelay(0) followed PlayOnStart.
  if (isPlayOnStart_) {
    isPlayOnStart_ = false;
    Call(onStepEnd_);
  }

  if (r > 0) return true;
  Complete(now);
  return true;
}

void Timer::Complete(float now) {
  // The overshoot shortens the next phase: an end at 10 seen at 10.1 leaves 0.1, so the next end
  // is 10 + time and repeats do not drift.
  pausePassedTime_ = now - endTime_;
  if (delay_ > 0) {
    delay_ = 0;
  } else {
    Call(onStepEnd_);
    // A negative count is left alone and so repeats without end.
    if (loopCount_ > 0) --loopCount_;
    if (loopCount_ == 0) {
      if (loopType_ != LoopType::None) Call(onAllEnd_);
      return;
    }
    // An overshoot longer than a whole pass is dropped, so a long stall is not made up pass by
    // pass.
    if (pausePassedTime_ > time) pausePassedTime_ = 0;
    updateCount_ = -1;
    isReverse_ = !isReverse_;
  }
  BeginPhase(now);
}

}  // namespace Core::Timers
