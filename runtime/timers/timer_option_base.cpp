/*
 * Turns a timer's elapsed time into an eased factor and applies it to a start and a difference.
 * The Evaluate overloads all go through EvaluateFactor, which reads a custom curve or a named
 * ease, and differ in how they keep precision and range for their number type.
 */
#include "runtime/timers/timer_option_base.h"

#include <cmath>

#include "runtime/errors.h"
#include "runtime/timers/saturate.h"
#include "runtime/timers/timer_option_manager.h"

namespace Core::Timers {

void TimerOptionBase::Reset() {
  Changed();
  animCurve_.reset();
  overshootOrAmplitude_ = kDefaultOvershoot;
  period_ = 0;
  ease_ = Linear;
}

void TimerOptionBase::Dispose(std::unique_ptr<TimerOptionBase> option) {
  if (!option) return;
  option->Reset();
  TimerOptionManager::Singleton().Push(std::move(option));
}

// A null or empty curve is accepted here and throws only when the factor is next evaluated.
void TimerOptionBase::SetEase(std::shared_ptr<const runtime::KeyframeCurve> curve) {
  Changed();
  animCurve_ = std::move(curve);
  ease_ = INTERNAL_Custom;
}

float TimerOptionBase::EvaluateFactor() {
  float e;
  if (ease_ == INTERNAL_Custom) {
    if (!animCurve_ || animCurve_->Length() == 0) {
      throw runtime::NullReferenceError(
          "TimerOption ease 37 (custom curve) has no curve with keys: set one with SetEase(curve)");
    }
    // A duration of 0 counts as finished, which also avoids dividing by zero.
    float x = duration > 0 ? passedTime / duration : 1.0f;
    // Progress is scaled to the last key's time: with that key at 2, an x of 0.25 reads the curve
    // at 0.5.
    e = animCurve_->Evaluate(animCurve_->Keys().back().time * x);
  } else {
    e = EaseFactor(ease_, passedTime, duration, overshootOrAmplitude_, period_);
  }
  val = e;
  return e;
}

float TimerOptionBase::Evaluate(float from, float diff) { return EvaluateFactor() * diff + from; }

float TimerOptionBase::Evaluate(int32_t from, int64_t diff) {
  return EvaluateFactor() * static_cast<float>(diff) + static_cast<float>(from);
}

float TimerOptionBase::Evaluate(uint32_t from, int64_t diff) {
  return EvaluateFactor() * static_cast<float>(diff) + static_cast<float>(from);
}

int64_t TimerOptionBase::Evaluate(int64_t from, int64_t diff) {
  float product = EvaluateFactor() * static_cast<float>(diff);
  // The start is added outside float, whose 24 bits of precision cannot hold every 64-bit start.
  long double sum = static_cast<long double>(from) + std::trunc(static_cast<long double>(product));
  return SaturateCast<int64_t>(sum);
}

uint64_t TimerOptionBase::Evaluate(uint64_t from, long double diff) {
  float product = EvaluateFactor() * static_cast<float>(diff);
  long double sum = static_cast<long double>(from) + std::trunc(static_cast<long double>(product));
  return SaturateCast<uint64_t>(sum);
}

// The factor is widened before multiplying, so only the factor itself is limited to float
// precision.
double TimerOptionBase::Evaluate(double from, double diff) {
  return static_cast<double>(EvaluateFactor()) * diff + from;
}

}  // namespace Core::Timers
