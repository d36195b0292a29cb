#pragma once
// The ease numbers of the timer value options and their functions.
// Numbers 1..31 are the classic easing equations over x = time / duration;
// 0 (Unset), 6 and every number outside 1..37 are OutQuad; 36 is the constant
// 1; 37 is a custom curve, evaluated by the option itself.
namespace Core::Timers {

enum Ease : int {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
  INTERNAL_Zero = 36,
  INTERNAL_Custom = 37,
};

inline constexpr float kDefaultOvershoot = 1.7f;
// InOutBack scales the overshoot by this in both halves.
inline constexpr float kInOutBackScale = 1.525f;
// Elastic periods, as fractions of the duration, when no period is given.
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kInOutElasticPeriod = 0.45f;

// The factor of ease number `ease` at `time` of `duration` seconds. A duration
// of 0 or less counts as finished (x = 1). The flash eases (32..35) follow
// their base curve (linear, in-, out- and in-out-quad) multiplied by a
// flicker that dims it round(overshootOrAmplitude) times (at least once) and
// is whole at both ends. Number 37 evaluates as OutQuad here.
float EaseFactor(int ease, float time, float duration, float overshootOrAmplitude, float period);

}  // namespace Core::Timers
