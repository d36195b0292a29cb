#pragma once
// Ease numbers of the tween library and their functions.
//
// With x = elapsed / duration, 1..31 are the usual easing curves:
//    0 Unset (as OutQuad)   11 InQuart    22 InOutCirc
//    1 Linear               12 OutQuart   23 InElastic
//    2 InSine               13 InOutQuart 24 OutElastic
//    3 OutSine              14 InQuint    25 InOutElastic
//    4 InOutSine            15 OutQuint   26 InBack
//    5 InQuad               16 InOutQuint 27 OutBack
//    6 OutQuad (default)    17 InExpo     28 InOutBack
//    7 InOutQuad            18 OutExpo    29 InBounce
//    8 InCubic              19 InOutExpo  30 OutBounce
//    9 OutCubic             20 InCirc     31 InOutBounce
//   10 InOutCubic           21 OutCirc     32..35 Flash, InFlash, OutFlash, InOutFlash
//                                         36 the constant 1
// Every other number (37, a curve of the timer options, among them)
// evaluates as OutQuad: -x (x - 2). The numbering and the formulas are those
// of the timer value options; only the default overshoot differs (below).
//
// The flash eases follow their base curve (linear, in-, out- and in-out-quad)
// times a flicker 0.5 + 0.5 cos(2 pi n x), n = round(|overshoot|), at least 1.
//
// Back eases overshoot by `overshoot` (s): InBack x^2 ((s+1) x - s), OutBack
// with u = x - 1: u^2 ((s+1) u + s) + 1, InOutBack uses s * 1.525. Elastic
// eases take `overshoot` as the amplitude a and `period` p in seconds (0:
// 0.3 x duration, 0.45 x duration for InOutElastic); a below 1 counts as 1
// with phase p / 4, otherwise the phase is p / (2 pi) * asin(1 / a). Expo
// eases are exactly 0 at the start and 1 at the end.
namespace tween {

enum class Ease : int {
  Unset = 0, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash, Constant,
};

inline constexpr int kDefaultEase = static_cast<int>(Ease::OutQuad);
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased factor for `elapsed` seconds of `duration` (duration <= 0 gives 1).
float Evaluate(int ease, float elapsed, float duration, float overshoot = kDefaultOvershoot, float period = 0);

}  // namespace tween
