#pragma once
// Small meshes for the navigation tests.
//
// The L: a 4 x 1 arm along +x and a 1 x 3 arm along +y meeting in the unit
// square at the origin; the inner corner is (1, 1). The island: the square
// [6, 7] x [6, 7], joined to nothing.
#include <utility>

#include "platform/nav/triangulation.h"

namespace nav::testing {

enum class Winding { AsDrawn, Reversed, Mixed };

inline Triangulation LShape(Winding winding = Winding::AsDrawn, bool withIsland = false) {
  Triangulation mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 4, 0}, {1, 4, 0}};
  // Counter-clockwise in x-y as drawn.
  mesh.indices = {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 5, 4, 7, 5, 7, 6};
  mesh.areas = {0, 0, 3, 3, 5, 5};
  if (withIsland) {
    mesh.vertices.insert(mesh.vertices.end(), {{6, 6, 0}, {7, 6, 0}, {7, 7, 0}, {6, 7, 0}});
    mesh.indices.insert(mesh.indices.end(), {8, 9, 10, 8, 10, 11});
    mesh.areas.insert(mesh.areas.end(), {0, 63});
  }
  for (int t = 0; t < mesh.TriangleCount(); ++t) {
    const bool flip = winding == Winding::Reversed || (winding == Winding::Mixed && t % 2 == 1);
    if (flip) std::swap(mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]);
  }
  return mesh;
}

// The same triangles with vertices of their own (no shared indices), as a
// mesh exported unindexed comes.
inline Triangulation Unshared(const Triangulation& mesh) {
  Triangulation soup;
  soup.areas = mesh.areas;
  for (int index : mesh.indices) {
    soup.indices.push_back(static_cast<int>(soup.vertices.size()));
    soup.vertices.push_back(mesh.vertices[index]);
  }
  return soup;
}

// The same L lying in 3D space at height h (+Y up): 2D (x, y) becomes (x, h, y).
inline Triangulation LShape3D(float h, Winding winding = Winding::AsDrawn) {
  Triangulation mesh = LShape(winding);
  for (auto& v : mesh.vertices) v = {v.x, h, v.y};
  return mesh;
}

}  // namespace nav::testing
