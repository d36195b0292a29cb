/*
 * Evaluates a curve by finding the two keys around a time and blending them. This relies on
 * AddKey, which every key passes through, keeping times sorted and unique.
 */
#include "runtime/curve/keyframe_curve.h"

#include <algorithm>

namespace runtime {

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

// Linear(0, 0, 2, 10) gets slope 5. With t0 equal to t1 the slope is 0, and the second key
// replaces the first.
KeyframeCurve KeyframeCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return KeyframeCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void KeyframeCurve::AddKey(Keyframe key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    keys_.insert(at, key);
  }
}

float KeyframeCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than time. The end tests above leave a key on both sides, and unique times
  // keep span above 0.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  // Hermite basis; tangents are per second, so they scale with the span.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // For that line at time 1, s is 0.5 and the terms are 0 + 1.25 + 5 - 1.25 = 5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace runtime
