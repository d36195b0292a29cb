/*
 * Keeps keys sorted by time and interpolates between neighbours. The constructor sorts and AddKey
 * inserts in place; Evaluate's binary search depends on that order. Parse hands its keys to the
 * constructor, so a payload may list them in any order.
 */
#include "platform/engine/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope falls back to 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  // upper_bound places a new key after existing keys of the same time.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // These two returns also guarantee that the search below finds a key on both sides.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // right is the first key strictly later than time, so a.time <= time < b.time.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *right;
  const Keyframe& a = *(right - 1);
  const float dt = b.time - a.time;
  if (dt <= 0 || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Slopes are per unit of time, so dt scales them to the segment. Linear(0, 0, 2, 4) has slope 2;
  // at time 1, s is 0.5 and the sum is 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool AnimationCurve::Parse(std::string_view text, AnimationCurve* out, std::string* error) {
  const auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return fail("a curve is a JSON object");
  for (auto& [key, value] : json.items())
    if (key != "keys") return fail("unknown key \"" + key + "\"");
  if (!json.contains("keys") || !json["keys"].is_array()) return fail("keys: expected an array");
  // Collected separately, so *out stays unchanged when a later key fails.
  std::vector<Keyframe> keys;
  // The order must match Keyframe's members, since a name's position here is its index in values.
  static constexpr const char* kFields[] = {"time", "value", "inTangent", "outTangent"};
  for (size_t i = 0; i < json["keys"].size(); ++i) {
    const auto& k = json["keys"][i];
    const std::string at = "keys[" + std::to_string(i) + "]";
    if (!k.is_object()) return fail(at + ": expected an object");
    float values[4] = {0, 0, 0, 0};
    for (const auto& item : k.items()) {
      const std::string& name = item.key();
      const nlohmann::json& value = item.value();
      auto field = std::find_if(std::begin(kFields), std::end(kFields), [&](const char* f) { return name == f; });
      if (field == std::end(kFields)) return fail(at + ": unknown key \"" + name + "\"");
      if (!value.is_number()) return fail(at + "." + name + ": expected a number");
      const double v = value.get<double>();
      if (!std::isfinite(v)) return fail(at + "." + name + ": not a finite number");
      values[field - std::begin(kFields)] = static_cast<float>(v);
    }
    if (!k.contains("time") || !k.contains("value")) return fail(at + ": time and value are required");
    keys.push_back({values[0], values[1], values[2], values[3]});
  }
  *out = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace engine
