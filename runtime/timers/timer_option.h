/*
 * Moves a value from start to end over a timer's pass and hands each step to a callback.
 * UpdateWith runs the base step, lets EaseMethod work out the value from start and difference,
 * then calls the callback. SetFromToValue stores the ends and, in the subclasses, the difference,
 * so nothing moves until it has run. Setters and updates call Changed first, because a lane may be
 * holding the option's state and callback.
 */
#pragma once
// The typed value options: one class per value kind.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/engine/math.h"
#include "runtime/timers/saturate.h"
#include "runtime/timers/timer_option_base.h"

namespace Core::Timers {

template <class T>
class TimerOption : public TimerOptionBase {
 public:
  TimerOption() : TimerOptionBase(CSTypeOf_v<T>) { Reset(); }

  T StartValue() const { return startValue; }
  T EndValue() const { return endValue; }

  // Changed comes first so that a callback lent to a lane is back before it is replaced. The new
  // generation tells an UpdateWith still running the old callback not to put it back. That holds
  // for an empty callback too, so a callback can clear itself for good.
  void SetOnUpdate(DoUpdate<T> callback) {
    Changed();
    ++callbackGeneration_;
    onUpdate = std::move(callback);
  }

  void UpdateInternal(float _radioPassed, float _duration) override { UpdateWith<TimerOption>(_radioPassed, _duration); }

  // The update, with Self's ease called directly when Self is this option's
  // own final class (the timer's pass knows it for the common kinds); with
  // TimerOption itself the ease is the virtual call.
  template <class Self>
  void UpdateWith(float _radioPassed, float _duration) {
    Changed();  // updated outside its lane: the callback comes back first
    TimerOptionBase::UpdateInternal(_radioPassed, _duration);
    if (!onUpdate) return;
    T value;
    if constexpr (std::is_same_v<Self, TimerOption>) {
      value = EaseMethod();
    } else {
      value = static_cast<Self*>(this)->Self::EaseMethod();
    }
    // The callback runs from a local, so it may replace itself safely.
    unsigned generation = callbackGeneration_;
    DoUpdate<T> running = std::move(onUpdate);
    // A moved-from function is left in an unspecified state, so it is emptied outright. A nested
    // update of this option from inside the callback then stops at the check above instead of
    // recursing.
    onUpdate = nullptr;
    // A destructor does this so that the callback is also put back when it throws. The option has
    // to outlive the call, since self is used afterwards.
    struct Restore {
      TimerOption* self;
      DoUpdate<T>& running;
      unsigned generation;
      ~Restore() {
        self->Changed();  // lent meanwhile (a pass inside the callback): back first
        if (self->callbackGeneration_ == generation) self->onUpdate = std::move(running);
      }
    } restore{this, running, generation};
    running(_radioPassed, value);
  }

  virtual void SetFromToValue(T from, T to) {
    Changed();
    startValue = from;
    endValue = to;
  }
  virtual T EaseMethod() { return startValue; }

 protected:
  // Set through SetFromToValue and SetOnUpdate only, so that every change
  // reaches a lane that holds them (value_lane.h).
  T startValue{};
  T endValue{};
  // Filled by subclass setters. The integer kinds ease from a wider difference of their own, as to
  // - from may not fit T.
  T diffValue{};
  DoUpdate<T> onUpdate;

 private:
  friend class TimerManager;
  unsigned callbackGeneration_ = 0;
};

class TimerOptionFloat final : public TimerOption<float> {
 public:
  void SetFromToValue(float from, float to) override {
    TimerOption::SetFromToValue(from, to);
    diffValue = to - from;
  }
  float EaseMethod() override { return Evaluate(startValue, diffValue); }
};

class TimerOptionDouble final : public TimerOption<double> {
 public:
  void SetFromToValue(double from, double to) override {
    TimerOption::SetFromToValue(from, to);
    diffValue = to - from;
  }
  double EaseMethod() override { return Evaluate(startValue, diffValue); }
};

// The difference is kept in 64 bits, so no pair of ints overflows it.
class TimerOptionInt final : public TimerOption<int32_t> {
 public:
  int64_t diff = 0;
  void SetFromToValue(int32_t from, int32_t to) override {
    TimerOption::SetFromToValue(from, to);
    diff = static_cast<int64_t>(to) - from;
    // Wraps when the difference needs more than 32 bits: from -2147483648 to 2147483647 diff is
    // 4294967295 and this is -1, so the ease reads diff.
    diffValue = static_cast<int32_t>(static_cast<uint32_t>(diff));
  }
  // Evaluate works in float, where 2147483647 becomes 2147483648, one past the type's range; hence
  // the saturating conversion.
  int32_t EaseMethod() override { return RoundHalfEvenSaturated<int32_t>(Evaluate(startValue, diff)); }
};

class TimerOptionUInt final : public TimerOption<uint32_t> {
 public:
  int64_t diff = 0;
  void SetFromToValue(uint32_t from, uint32_t to) override {
    TimerOption::SetFromToValue(from, to);
    // Signed, so counting down works: 10 to 4 gives -6, and a factor of 0.5 then gives 7.
    diff = static_cast<int64_t>(to) - static_cast<int64_t>(from);
  }
  uint32_t EaseMethod() override { return RoundHalfEvenSaturated<uint32_t>(Evaluate(startValue, diff)); }
};

class TimerOptionLong final : public TimerOption<int64_t> {
 public:
  void SetFromToValue(int64_t from, int64_t to) override {
    TimerOption::SetFromToValue(from, to);
    // Exact difference as a float base; the wrapped 64-bit value is kept too.
    wide_ = static_cast<long double>(to) - static_cast<long double>(from);
    diffValue = static_cast<int64_t>(static_cast<uint64_t>(to) - static_cast<uint64_t>(from));
  }
  // The step is cut toward zero before the start is added: from 10 to 5 at a factor of 0.5, -2.5
  // becomes -2 and the value is 8.
  int64_t EaseMethod() override {
    float product = EvaluateFactor() * static_cast<float>(wide_);
    return SaturateCast<int64_t>(static_cast<long double>(startValue) +
                                 std::trunc(static_cast<long double>(product)));
  }

 private:
  long double wide_ = 0;
};

class TimerOptionULong final : public TimerOption<uint64_t> {
 public:
  // Signed and wide, because a falling range has a negative difference that uint64_t cannot hold.
  long double diff = 0;
  void SetFromToValue(uint64_t from, uint64_t to) override {
    TimerOption::SetFromToValue(from, to);
    diff = static_cast<long double>(to) - static_cast<long double>(from);
  }
  uint64_t EaseMethod() override { return Evaluate(startValue, diff); }
};

class TimerOptionVector2 final : public TimerOption<engine::Vector2> {
 public:
  void SetFromToValue(engine::Vector2 from, engine::Vector2 to) override {
    TimerOption::SetFromToValue(from, to);
    diffValue = to - from;
  }
  engine::Vector2 EaseMethod() override {
    // One factor serves both components, so the point keeps to the straight line and a custom
    // curve is read once per update.
    float e = EvaluateFactor();
    return {e * diffValue.x + startValue.x, e * diffValue.y + startValue.y};
  }
};

class TimerOptionVector3 final : public TimerOption<engine::Vector3> {
 public:
  void SetFromToValue(engine::Vector3 from, engine::Vector3 to) override {
    TimerOption::SetFromToValue(from, to);
    diffValue = to - from;
  }
  engine::Vector3 EaseMethod() override {
    float e = EvaluateFactor();
    return {e * diffValue.x + startValue.x, e * diffValue.y + startValue.y, e * diffValue.z + startValue.z};
  }
};

class TimerOptionVector4 final : public TimerOption<engine::Vector4> {
 public:
  void SetFromToValue(engine::Vector4 from, engine::Vector4 to) override {
    TimerOption::SetFromToValue(from, to);
    diffValue = to - from;
  }
  engine::Vector4 EaseMethod() override {
    float e = EvaluateFactor();
    return {e * diffValue.x + startValue.x, e * diffValue.y + startValue.y, e * diffValue.z + startValue.z,
            e * diffValue.w + startValue.w};
  }
};

class TimerOptionColor final : public TimerOption<engine::Color> {
 public:
  void SetFromToValue(engine::Color from, engine::Color to) override {
    TimerOption::SetFromToValue(from, to);
    diffValue = {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
  }
  // Nothing is clamped here: red from 0.2 to 1.0 at a factor of 1.1 gives 1.08.
  engine::Color EaseMethod() override {
    float e = EvaluateFactor();
    return {e * diffValue.r + startValue.r, e * diffValue.g + startValue.g, e * diffValue.b + startValue.b,
            e * diffValue.a + startValue.a};
  }
};

}  // namespace Core::Timers
