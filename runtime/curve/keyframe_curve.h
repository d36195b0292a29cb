#pragma once
// A key-framed curve of one float over time: keys sorted by time, each with
// an incoming and an outgoing tangent (slope per second). Between two keys
// the value follows the cubic Hermite segment of their values and tangents;
// before the first key and after the last the end values hold.
#include <vector>

namespace runtime {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class KeyframeCurve {
 public:
  KeyframeCurve() = default;
  explicit KeyframeCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1), the tangents set to its slope.
  static KeyframeCurve Linear(float t0, float v0, float t1, float v1);

  // Inserts the key in time order; a key at an existing time replaces it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace runtime
