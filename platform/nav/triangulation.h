#pragma once
// A triangle mesh as navigation data: the form in which meshes are loaded and
// the exact form the scripts read back.
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace nav {

// How mesh coordinates relate to the world.
enum class NavPlane {
  // A flat mesh in the world's x-y plane (2D scenes); vertex z is ignored.
  XY,
  // A mesh in 3D space with +Y up (3D scenes).
  XYZ,
};

// Area numbers a triangle may carry: 0 up to, not including, kAreaCount.
inline constexpr int kAreaCount = 64;

struct Triangulation {
  std::vector<engine::Vector3> vertices;
  // Three vertex indices per triangle, either winding.
  std::vector<int> indices;
  // One area number per triangle.
  std::vector<int> areas;

  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace nav

namespace nav {

// "" when the triangulation can be loaded, else what is wrong with it: index
// count not a multiple of three, an index outside the vertices, an area count
// unlike the triangle count, an area outside [0, kAreaCount), a vertex that
// is not finite, or no triangles at all.
std::string CheckTriangulation(const Triangulation& mesh);

}  // namespace nav
