/*
 * Vets a triangle mesh and describes the first problem found, or returns an empty string when
 * there is none. The order of the checks matters: list sizes are settled first, so the later loops
 * can index the areas by triangle and name a triangle from an index position.
 */
#include "platform/nav/triangulation.h"

#include <cmath>

namespace nav {

std::string CheckTriangulation(const Triangulation& mesh) {
  if (mesh.indices.empty()) return "no triangles";
  if (mesh.indices.size() % 3 != 0) {
    return "index count " + std::to_string(mesh.indices.size()) + " is not a multiple of 3";
  }
  const int triangles = mesh.TriangleCount();
  // The area loop at the end reads areas[t] for each triangle and relies on this match.
  if (static_cast<int>(mesh.areas.size()) != triangles) {
    return std::to_string(mesh.areas.size()) + " areas for " + std::to_string(triangles) + " triangles";
  }
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    const engine::Vector3 p = mesh.vertices[v];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return "vertex " + std::to_string(v) + " is not finite";
    }
  }
  const int vertexCount = static_cast<int>(mesh.vertices.size());
  for (size_t i = 0; i < mesh.indices.size(); ++i) {
    const int index = mesh.indices[i];
    if (index < 0 || index >= vertexCount) {
      // Position 7 in the index list belongs to triangle 7 / 3 = 2.
      return "index " + std::to_string(index) + " of triangle " + std::to_string(i / 3) +
             " is outside the " + std::to_string(vertexCount) + " vertices";
    }
  }
  for (int t = 0; t < triangles; ++t) {
    if (mesh.areas[t] < 0 || mesh.areas[t] >= kAreaCount) {
      return "area " + std::to_string(mesh.areas[t]) + " of triangle " + std::to_string(t) +
             " is outside 0.." + std::to_string(kAreaCount - 1);
    }
  }
  return "";
}

}  // namespace nav
