/*
 * Draws a random point from the area-0 triangles of the current x-y mesh, using the installed
 * random source or else the default one.
 */
#include "platform/nav/nav_mesh_2d.h"

#include "platform/nav/nav_mesh_registry.h"

namespace nav {

namespace {
RandomSource*& Installed() {
  static RandomSource* source = nullptr;
  return source;
}
}  // namespace

// The pointer is kept without ownership, so the source must outlive its use here or be replaced
// first.
void NavMesh2D::SetRandomSource(RandomSource* source) { Installed() = source; }

void NavMesh2D::GetNavMesh2DRandomPos(float& x, float& y) {
  x = 0;
  y = 0;
  const auto mesh = NavMeshRegistry::Current(NavPlane::XY);
  if (!mesh) return;
  RandomSource& random = Installed() ? *Installed() : DefaultRandom();
  const auto point = RandomPointOnTriangles(mesh->GetTriangulation(), [](int area) { return area == 0; }, random);
  if (!point) return;
  x = point->x;
  y = point->y;
}

}  // namespace nav
