/*
 * Measures a path once, on construction, and then finds points on it by distance travelled. The
 * constructor fills a table of running lengths, which At searches and turns back into a segment
 * and a parameter for OnSegment. Both use OnSegment, so the table matches the curve that is drawn.
 */
#include "platform/tween/path.h"

#include <algorithm>

namespace tween {

using engine::Vector3;

Path::Path(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
  // The table stays empty, so Length() is 0 and At returns the only point, or a default vector
  // when there is none.
  if (points_.size() < 2) return;
  const size_t segments = points_.size() - 1;
  lengths_.reserve(segments * resolution_ + 1);
  lengths_.push_back(0);
  Vector3 last = points_[0];
  for (size_t i = 0; i < segments; ++i) {
    for (int k = 1; k <= resolution_; ++k) {
      const Vector3 p = OnSegment(i, static_cast<float>(k) / resolution_);
      lengths_.push_back(lengths_.back() + (p - last).Magnitude());
      last = p;
    }
  }
}

Vector3 Path::OnSegment(size_t i, float u) const {
  const Vector3& p1 = points_[i];
  const Vector3& p2 = points_[i + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
  const Vector3& p0 = i == 0 ? p1 : points_[i - 1];
  const Vector3& p3 = i + 2 < points_.size() ? points_[i + 2] : p2;
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vector3 Path::At(float fraction) const {
  if (points_.empty()) return {};
  if (lengths_.empty() || !(Length() > 0)) return points_[0];
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  if (f >= 1) return points_.back();
  const float want = f * Length();
  // The first sample at or past the wanted length.
  const size_t k = std::lower_bound(lengths_.begin(), lengths_.end(), want) - lengths_.begin();
  if (k == 0) return points_[0];
  const float span = lengths_[k] - lengths_[k - 1];
  const float within = span > 0 ? (want - lengths_[k - 1]) / span : 0;
  // With resolution 10, k = 13 and within = 0.5 the parameter is 1.25: segment 1 at u = 0.25.
  const float param = (static_cast<float>(k - 1) + within) / resolution_;
  size_t segment = static_cast<size_t>(param);
  // Rounding can bring the parameter up to the segment count, where points_[i + 1] would be past
  // the end.
  if (segment >= points_.size() - 1) segment = points_.size() - 2;
  return OnSegment(segment, param - static_cast<float>(segment));
}

}  // namespace tween
