#pragma once
// Results of a path calculation.
#include <vector>

#include "platform/engine/math.h"

namespace nav {

enum class PathStatus {
  // The path reaches the target.
  Complete,
  // The target cannot be reached; the path ends at the reachable point
  // nearest to it.
  Partial,
  // No path: an end is off the mesh, or there is no mesh.
  Invalid,
};

// Corners in world space: the start, each turn, then the end.
struct NavPath {
  PathStatus status = PathStatus::Invalid;
  std::vector<engine::Vector3> corners;

  void Clear() {
    status = PathStatus::Invalid;
    corners.clear();
  }
};

// The same for a mesh in the x-y plane.
struct NavPath2D {
  PathStatus status = PathStatus::Invalid;
  std::vector<engine::Vector2> corners;

  void Clear() {
    status = PathStatus::Invalid;
    corners.clear();
  }
};

// Length of the polyline through the corners.
float PathLength(const std::vector<engine::Vector2>& corners);

}  // namespace nav
