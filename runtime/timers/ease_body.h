#pragma once
// The bodies of the ease functions (ease.h), for the callers that run them
// in a loop of their own: the timer pass works out many value updates at
// once and keeps the choice and the arithmetic inline.
#include <algorithm>
#include <cmath>

#include "runtime/timers/ease.h"

namespace Core::Timers::detail {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kHalfPi = kPi / 2;
inline constexpr float kTwoPi = kPi * 2;

inline float OutQuadF(float t, float d) {
  t /= d;
  return -t * (t - 2);
}

inline float OutBounceF(float t, float d) {
  t /= d;
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

inline float InBounceF(float t, float d) { return 1 - OutBounceF(d - t, d); }

// Phase of the elastic eases for amplitude a (raised to 1 when below) and period p.
inline float ElasticPhase(float& a, float p) {
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  return p / kTwoPi * std::asin(1 / a);
}

inline float InElasticF(float t, float d, float a, float period) {
  if (t == 0) return 0;
  t /= d;
  if (t == 1) return 1;
  float p = period == 0 ? d * kElasticPeriod : period;
  float s = ElasticPhase(a, p);
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * kTwoPi / p));
}

inline float OutElasticF(float t, float d, float a, float period) {
  if (t == 0) return 0;
  t /= d;
  if (t == 1) return 1;
  float p = period == 0 ? d * kElasticPeriod : period;
  float s = ElasticPhase(a, p);
  return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * kTwoPi / p) + 1;
}

inline float InOutElasticF(float t, float d, float a, float period) {
  if (t == 0) return 0;
  t /= d * 0.5f;
  if (t == 2) return 1;
  float p = period == 0 ? d * kInOutElasticPeriod : period;
  float s = ElasticPhase(a, p);
  t -= 1;
  if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * kTwoPi / p));
  return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + 1;
}

inline float InOutQuadF(float t, float d) {
  // Both halves, then a select: timers at every phase share a pass, so a
  // branch on the half would be mispredicted half the time.
  t /= d * 0.5f;
  const float first = 0.5f * t * t;
  const float u = t - 1;
  const float second = -0.5f * (u * (u - 2) - 1);
  return t < 1 ? first : second;
}

inline float Flicker(float x, float overshoot) {
  float n = std::max(1.0f, std::nearbyint(std::fabs(overshoot)));
  return 0.5f + 0.5f * std::cos(kTwoPi * n * x);
}

// The one body of every ease number: EaseFactor runs it, and so does the
// timer pass for the value options lent to it, so both give the same bits.
[[gnu::always_inline]] inline float EaseBody(int ease, float t, float d, float s, float period) {
  if (!(d > 0)) {
    t = 1;
    d = 1;
  }
  switch (ease) {
    case Linear:
      return t / d;
    case InSine:
      return -std::cos(t / d * kHalfPi) + 1;
    case OutSine:
      return std::sin(t / d * kHalfPi);
    case InOutSine:
      return -0.5f * (std::cos(kPi * t / d) - 1);
    case InQuad:
      t /= d;
      return t * t;
    case InOutQuad:
      return InOutQuadF(t, d);
    case InCubic:
      t /= d;
      return t * t * t;
    case OutCubic:
      t = t / d - 1;
      return t * t * t + 1;
    case InOutCubic:
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t + 2);
    case InQuart:
      t /= d;
      return t * t * t * t;
    case OutQuart:
      t = t / d - 1;
      return -(t * t * t * t - 1);
    case InOutQuart:
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t * t * t;
      t -= 2;
      return -0.5f * (t * t * t * t - 2);
    case InQuint:
      t /= d;
      return t * t * t * t * t;
    case OutQuint:
      t = t / d - 1;
      return t * t * t * t * t + 1;
    case InOutQuint:
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t * t * t + 2);
    case InExpo:
      return t == 0 ? 0 : std::pow(2.0f, 10 * (t / d - 1));
    case OutExpo:
      return t == d ? 1 : -std::pow(2.0f, -10 * t / d) + 1;
    case InOutExpo:
      if (t == 0) return 0;
      if (t == d) return 1;
      t /= d * 0.5f;
      if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
      t -= 1;
      return 0.5f * (-std::pow(2.0f, -10 * t) + 2);
    case InCirc:
      t /= d;
      return -(std::sqrt(1 - t * t) - 1);
    case OutCirc:
      t = t / d - 1;
      return std::sqrt(1 - t * t);
    case InOutCirc:
      t /= d * 0.5f;
      if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (std::sqrt(1 - t * t) + 1);
    case InElastic:
      return InElasticF(t, d, s, period);
    case OutElastic:
      return OutElasticF(t, d, s, period);
    case InOutElastic:
      return InOutElasticF(t, d, s, period);
    case InBack:
      t /= d;
      return t * t * ((s + 1) * t - s);
    case OutBack:
      t = t / d - 1;
      return t * t * ((s + 1) * t + s) + 1;
    case InOutBack:
      s *= kInOutBackScale;
      t /= d * 0.5f;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    case InBounce:
      return InBounceF(t, d);
    case OutBounce:
      return OutBounceF(t, d);
    case InOutBounce:
      if (t < d * 0.5f) return InBounceF(t * 2, d) * 0.5f;
      return OutBounceF(t * 2 - d, d) * 0.5f + 0.5f;
    case Flash:
      return t / d * Flicker(t / d, s);
    case InFlash:
      return (t / d) * (t / d) * Flicker(t / d, s);
    case OutFlash:
      return OutQuadF(t, d) * Flicker(t / d, s);
    case InOutFlash:
      return InOutQuadF(t, d) * Flicker(t / d, s);
    case INTERNAL_Zero:
      return 1;
    default:  // Unset, OutQuad, the custom number without its curve, anything else
      return OutQuadF(t, d);
  }
}

}  // namespace Core::Timers::detail
