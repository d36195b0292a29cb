/*
 * Gives callers a compiled entry point to the inline ease switch.
 */
#include "runtime/timers/ease.h"

#include "runtime/timers/ease_body.h"

namespace Core::Timers {

float EaseFactor(int ease, float t, float d, float s, float period) { return detail::EaseBody(ease, t, d, s, period); }

}  // namespace Core::Timers
