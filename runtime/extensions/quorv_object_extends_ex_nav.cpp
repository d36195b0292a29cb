// QuorvObjectExtends_Ex::CalNav2dPath2: a 2D path into the shared path object.
#include "platform/nav/nav_agent_2d.h"
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/quorv_object_extends_ex.h"

namespace {

// The nearest mesh point within the snap distance; (0, 0) when there is none,
// which callers use as it is.
engine::Vector2 Snap(const nav::NavMeshData* mesh, engine::Vector2 point) {
  if (!mesh) return engine::Vector2::Zero();
  const auto hit = mesh->SamplePosition({point.x, point.y, 0}, QuorvObjectExtends_Ex::kSnapDistance);
  return hit ? hit->position.XY() : engine::Vector2::Zero();
}

}  // namespace

std::shared_ptr<nav::NavPath2D> QuorvObjectExtends_Ex::CalNav2dPath2(nav::NavAgent2D* navAgent2D, float destX,
                                                                     float destY) {
  static const auto navMeshPath2D = std::make_shared<nav::NavPath2D>();
  extensions::Require(navAgent2D, "2D navigation agent");
  const auto mesh = navAgent2D->Mesh();
  navAgent2D->Warp(Snap(mesh.get(), navAgent2D->Position()));
  navAgent2D->CalculatePath(Snap(mesh.get(), {destX, destY}), *navMeshPath2D);
  return navMeshPath2D;
}
