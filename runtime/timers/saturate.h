#pragma once
// Float-to-integer conversions that saturate at the integer type's range
// (NaN gives 0), so no conversion is ever undefined.
#include <cmath>
#include <limits>
#include <type_traits>

namespace Core::Timers {

template <class I, class F>
constexpr I SaturateCast(F value) {
  static_assert(std::is_floating_point_v<F>);
  if (std::isnan(value)) return I{0};
  // The limits as F: for 64-bit and 128-bit types the maximum rounds up to
  // the next power of two, so >= catches every value beyond the range.
  constexpr F lo = static_cast<F>(std::numeric_limits<I>::min());
  constexpr F hi = static_cast<F>(std::numeric_limits<I>::max());
  if (value <= lo) return std::numeric_limits<I>::min();
  if (value >= hi) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

// Rounded to the nearest integer, halves to the even neighbour.
template <class I>
I RoundHalfEvenSaturated(float value) {
  return SaturateCast<I>(std::nearbyint(value));
}

}  // namespace Core::Timers
