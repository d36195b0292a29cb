#pragma once
// An animation curve: keys of (time, value) with in and out slopes, and a
// value at any time between them (cubic Hermite segments). Before the first
// key and after the last the curve holds the end values. An infinite slope on
// either side of a segment makes it a step that keeps the left key's value.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // The keys in time order (the given order is kept for equal times).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  // 0 without keys; the one key's value with one.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  // Inserts in time order; the index it landed at.
  int AddKey(Keyframe key);
  // Time of the last key; 0 without keys.
  float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // The curve payload (docs/asset-formats.md): {"keys": [{"time": 0,
  // "value": 0, "inTangent": 0, "outTangent": 1}, ...]}. Empty with the reason
  // in *error for a payload that does not fit.
  static bool Parse(std::string_view json, AnimationCurve* out, std::string* error);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
