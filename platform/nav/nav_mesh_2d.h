#pragma once
// The 2D navigation-mesh class's static query: a random walkable point of
// the current x-y mesh.
#include "platform/nav/random_source.h"

namespace nav {

class NavMesh2D {
 public:
  // A point on a triangle of area 0 of the current x-y mesh, drawn as
  // RandomPointOnTriangles draws (every such triangle equally likely, points
  // gathering toward the third corner); (0, 0) when there is none.
  static void GetNavMesh2DRandomPos(float& x, float& y);
  // The draws' source; null restores the process-wide one (tests seed it).
  static void SetRandomSource(RandomSource* source);
};

}  // namespace nav
