#pragma once
// A timer's value option: it turns the elapsed time of the timer's pass into
// an eased value between a start and an end value and hands it to a
// callback on every update step. Options are pooled per value kind by
// TimerOptionManager.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/cs_type.h"
#include "runtime/curve/keyframe_curve.h"
#include "runtime/timers/ease.h"

namespace Core::Timers {

class Timer;
class TimerManager;

// The value callback: the elapsed seconds of the pass and the eased value.
template <class T>
using DoUpdate = std::function<void(float percent, T value)>;

class TimerOptionBase {
 public:
  static constexpr float DefaultOvershootOrAmplitude = kDefaultOvershoot;
  static constexpr float DefaultPeriod = 0;
  // The last ease factor computed by any option.
  static inline float val = 0;

  TimerOptionBase(const TimerOptionBase&) = delete;
  TimerOptionBase& operator=(const TimerOptionBase&) = delete;
  virtual ~TimerOptionBase() = default;

  CSType type;

  virtual void UpdateInternal(float _radioPassed, float _duration) {
    passedTime = _radioPassed;
    duration = _duration;
  }
  // The ease settings back to their defaults; the values stay.
  virtual void Reset();
  // Reset, then back to the free list of TimerOptionManager.
  static void Dispose(std::unique_ptr<TimerOptionBase> option);

  // The custom curve; sets the ease number to 37.
  void SetEase(std::shared_ptr<const runtime::KeyframeCurve> curve);
  void SetEase(int ease) {
    Changed();
    ease_ = ease;
  }
  void SetOverShootAndPeriod(float overshootOrAmplitude, float period) {
    Changed();
    overshootOrAmplitude_ = overshootOrAmplitude;
    period_ = period;
  }
  int GetEase() const { return ease_; }
  float OvershootOrAmplitude() const { return overshootOrAmplitude_; }
  float Period() const { return period_; }

  // The ease factor at passedTime of duration (also stored in val). Ease 37
  // reads the custom curve over its own time span, scaled to the duration;
  // without a curve it throws runtime::NullReferenceError.
  float EvaluateFactor();
  float Evaluate(float from, float diff);                // e * diff + from
  float Evaluate(int32_t from, int64_t diff);            // as float, before rounding
  float Evaluate(uint32_t from, int64_t diff);           // as float, before rounding
  int64_t Evaluate(int64_t from, int64_t diff);          // from + trunc(e * diff), saturated
  uint64_t Evaluate(uint64_t from, long double diff);    // from + trunc(e * diff), saturated
  double Evaluate(double from, double diff);             // in double precision

 protected:
  explicit TimerOptionBase(CSType kind) : type(kind) {}

  // The option is about to change: a value lane holding its state gives it
  // back first (value_lane.h).
  void Changed() {
    if (lent_) GiveBack();
  }

  // Written by each update, read by its ease; while the option is lent to a
  // lane the lane's step passes them to the ease directly.
  float passedTime = 0;
  float duration = 0;

 private:
  friend class Timer;
  friend class TimerManager;

  // The record that carries this option, while one does.
  Timer* owner_ = nullptr;
  // The state and the update callback are lent to the owner's value lane.
  bool lent_ = false;
  void GiveBack();
  std::shared_ptr<const runtime::KeyframeCurve> animCurve_;
  int ease_ = Linear;
  float overshootOrAmplitude_ = kDefaultOvershoot;
  float period_ = 0;
};

}  // namespace Core::Timers
