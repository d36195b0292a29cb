#pragma once
// The value options a timer's step updates through their own final class:
// the common kinds. The kind is found once, when the pass files a timer
// (timer_slot.h), so each step calls the option's update and its ease
// directly, with no virtual call and no type test; any other kind goes
// through the virtual call.
#include <cstdint>
#include <typeinfo>

#include "runtime/timers/timer_option.h"

namespace Core::Timers {

enum class KnownOption : uint8_t { None, Float, Int, Vector2, Vector3, Color };

namespace detail {
template <class Exact>
KnownOption IfExactly(const TimerOptionBase& option, KnownOption kind) {
  return typeid(option) == typeid(Exact) ? kind : KnownOption::None;
}
}  // namespace detail

inline KnownOption KnownOptionOf(const TimerOptionBase& option) {
  switch (option.type) {
    case CSType::Float:
      return detail::IfExactly<TimerOptionFloat>(option, KnownOption::Float);
    case CSType::Int:
      return detail::IfExactly<TimerOptionInt>(option, KnownOption::Int);
    case CSType::Vector2:
      return detail::IfExactly<TimerOptionVector2>(option, KnownOption::Vector2);
    case CSType::Vector3:
      return detail::IfExactly<TimerOptionVector3>(option, KnownOption::Vector3);
    case CSType::Color:
      return detail::IfExactly<TimerOptionColor>(option, KnownOption::Color);
    default:
      return KnownOption::None;
  }
}

// The option's update at t seconds of a pass of duration seconds.
inline void UpdateOptionAs(KnownOption kind, TimerOptionBase& option, float t, float duration) {
  switch (kind) {
    case KnownOption::Float:
      static_cast<TimerOptionFloat&>(option).UpdateWith<TimerOptionFloat>(t, duration);
      return;
    case KnownOption::Int:
      static_cast<TimerOptionInt&>(option).UpdateWith<TimerOptionInt>(t, duration);
      return;
    case KnownOption::Vector2:
      static_cast<TimerOptionVector2&>(option).UpdateWith<TimerOptionVector2>(t, duration);
      return;
    case KnownOption::Vector3:
      static_cast<TimerOptionVector3&>(option).UpdateWith<TimerOptionVector3>(t, duration);
      return;
    case KnownOption::Color:
      static_cast<TimerOptionColor&>(option).UpdateWith<TimerOptionColor>(t, duration);
      return;
    case KnownOption::None:
      option.UpdateInternal(t, duration);
      return;
  }
}

}  // namespace Core::Timers
