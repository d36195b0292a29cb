/*
 * Turns an ease number and an elapsed time into the factor that places a value between its start
 * and end. Evaluate divides the time by the duration and picks a formula. The bounce, elastic and
 * flash curves go through the helpers above it, and the rest are computed in place. Nothing is
 * stored between calls, so the result depends on the arguments alone.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at 1/2.75, 2/2.75 and 2.5/2.75. Each later branch shifts x to the
// centre of its own arc, so x = 0.5 becomes about -0.045 and gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float x) {
  if (x < 1 / 2.75f) return 7.5625f * x * x;
  if (x < 2 / 2.75f) {
    x -= 1.5f / 2.75f;
    return 7.5625f * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return 7.5625f * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return 7.5625f * x * x + 0.984375f;
}

// Also raises the caller's a to at least 1, since asin(1 / a) has no real value below that.
// Elastic must call it before using a as the amplitude.
float Phase(float& a, float p) {
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  return p / (2 * kPi) * std::asin(1 / a);
}

float Elastic(Ease e, float t, float d, float a, float period) {
  const float x = t / d;
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  // The default period scales with the duration: for d = 2 it is 0.6, or 0.9 for InOutElastic.
  const float p = period != 0 ? period : d * (e == Ease::InOutElastic ? 0.45f : 0.3f);
  const float s = Phase(a, p);
  if (e == Ease::InElastic) {
    const float u = x - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u * d - s) * (2 * kPi) / p));
  }
  if (e == Ease::OutElastic) return a * std::pow(2.0f, -10 * x) * std::sin((x * d - s) * (2 * kPi) / p) + 1;
  // y runs from 0 to 2, and each half is then shifted so that its swing is largest at the
  // midpoint, y = 0.
  float y = t / (d * 0.5f);
  if (y < 1) {
    y -= 1;
    return -0.5f * (a * std::pow(2.0f, 10 * y) * std::sin((y * d - s) * (2 * kPi) / p));
  }
  y -= 1;
  return a * std::pow(2.0f, -10 * y) * std::sin((y * d - s) * (2 * kPi) / p) * 0.5f + 1;
}

float Flicker(float x, float overshoot) {
  // A whole n makes the cosine 1 at both x = 0 and x = 1, so a flash ends on its base curve's end
  // value. The default overshoot 1.70158 gives n = 2, dark at x = 0.25 and 0.75.
  const float n = std::max(1.0f, std::nearbyint(std::fabs(overshoot)));
  return 0.5f + 0.5f * std::cos(2 * kPi * n * x);
}

float InOutQuad(float x) { return x < 0.5f ? 2 * x * x : -1 + (4 - 2 * x) * x; }

}  // namespace

float Evaluate(int ease, float t, float d, float s, float period) {
  if (d <= 0) return 1;
  // x is not clamped: callers keep t within 0..d, as the circ curves take the root of a negative
  // number outside it.
  const float x = t / d;
  switch (static_cast<Ease>(ease)) {
    case Ease::Linear: return x;
    case Ease::InSine: return 1 - std::cos(x * kPi / 2);
    case Ease::OutSine: return std::sin(x * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * x) - 1);
    case Ease::InQuad: return x * x;
    case Ease::InOutQuad: return InOutQuad(x);
    case Ease::InCubic: return x * x * x;
    case Ease::OutCubic: { const float u = x - 1; return u * u * u + 1; }
    case Ease::InOutCubic: { if (x < 0.5f) return 4 * x * x * x; const float u = 2 * x - 2; return 0.5f * u * u * u + 1; }
    case Ease::InQuart: return x * x * x * x;
    case Ease::OutQuart: { const float u = x - 1; return -(u * u * u * u - 1); }
    case Ease::InOutQuart: { if (x < 0.5f) return 8 * x * x * x * x; const float u = x - 1; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return x * x * x * x * x;
    case Ease::OutQuint: { const float u = x - 1; return u * u * u * u * u + 1; }
    case Ease::InOutQuint: { if (x < 0.5f) return 16 * x * x * x * x * x; const float u = 2 * x - 2; return 0.5f * u * u * u * u * u + 1; }
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
    case Ease::InExpo: return x <= 0 ? 0 : std::pow(2.0f, 10 * (x - 1));
    case Ease::OutExpo: return x >= 1 ? 1 : 1 - std::pow(2.0f, -10 * x);
    case Ease::InOutExpo:
      if (x <= 0) return 0;
      if (x >= 1) return 1;
      return x < 0.5f ? 0.5f * std::pow(2.0f, 20 * x - 10) : 1 - 0.5f * std::pow(2.0f, -20 * x + 10);
    case Ease::InCirc: return -(std::sqrt(1 - x * x) - 1);
    case Ease::OutCirc: { const float u = x - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc: {
      const float y = x * 2;
      if (y < 1) return -0.5f * (std::sqrt(1 - y * y) - 1);
      const float u = y - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return Elastic(static_cast<Ease>(ease), t, d, s, period);
    case Ease::InBack: return x * x * ((s + 1) * x - s);
    case Ease::OutBack: { const float u = x - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      float y = x * 2;
      // At y = 1 this half gives 0.5 for whatever k is, and the other half starts from the same
      // 0.5.
      if (y < 1) return 0.5f * (y * y * ((k + 1) * y - k));
      y -= 2;
      return 0.5f * (y * y * ((k + 1) * y + k) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - x);
    case Ease::OutBounce: return OutBounce(x);
    // Two half-size bounces joined at 0.5: x = 0.25 gives (1 - 0.765625) * 0.5, about 0.117.
    case Ease::InOutBounce: return x < 0.5f ? (1 - OutBounce(1 - 2 * x)) * 0.5f : OutBounce(2 * x - 1) * 0.5f + 0.5f;
    case Ease::Flash: return x * Flicker(x, s);
    case Ease::InFlash: return x * x * Flicker(x, s);
    case Ease::OutFlash: return -x * (x - 2) * Flicker(x, s);
    case Ease::InOutFlash: return InOutQuad(x) * Flicker(x, s);
    case Ease::Constant: return 1;
    default: return -x * (x - 2);
  }
}

}  // namespace tween
