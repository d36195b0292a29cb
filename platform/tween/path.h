#pragma once
// A path through 3D points, walked by arc length.
//
// Kinds: Linear joins the points with straight segments; CatmullRom runs a
// Catmull-Rom spline through them (the first and last points doubled as
// their outer control points). Each segment is measured by `resolution`
// samples (10 by default); At(f) is the point after the fraction f of the
// measured length (f clamped to [0, 1]), found between the two samples that
// hold it, so an eased f moves evenly along the path. A path of one point,
// or of zero length, stays at its first point.
#include <vector>

#include "platform/engine/math.h"

namespace tween {

enum class PathType { Linear = 0, CatmullRom = 1 };

inline constexpr int kDefaultPathResolution = 10;

class Path {
 public:
  Path(std::vector<engine::Vector3> points, PathType type, int resolution = kDefaultPathResolution);

  engine::Vector3 At(float fraction) const;
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  const std::vector<engine::Vector3>& Points() const { return points_; }

 private:
  // The point at parameter u of segment i (u in [0, 1]).
  engine::Vector3 OnSegment(size_t i, float u) const;

  std::vector<engine::Vector3> points_;
  PathType type_;
  int resolution_;
  // Sample k sits at parameter k / resolution along the whole path.
  std::vector<float> lengths_;
};

}  // namespace tween
