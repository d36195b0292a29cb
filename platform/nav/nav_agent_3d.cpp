/*
 * Answers mesh queries from the object's own position; it does not move the object and asks for no
 * frame steps.
 */
#include "platform/nav/nav_agent_3d.h"

#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh_registry.h"

namespace nav {

NavAgent3D::NavAgent3D() : engine::Component(engine::StepMask::None) {}

std::shared_ptr<const NavMeshData> NavAgent3D::Mesh() const {
  return mesh_ ? mesh_ : NavMeshRegistry::Current(NavPlane::XYZ);
}

bool NavAgent3D::IsOnMesh() const {
  const auto mesh = Mesh();
  return mesh && mesh->IsOnMesh(GetTransform()->Position());
}

bool NavAgent3D::CalculatePath(engine::Vector3 target, NavPath& path) const {
  path.Clear();
  const auto mesh = Mesh();
  // Stricter than the mesh's own query, which would snap a start up to 1 unit away: standing off
  // the mesh beyond its tolerance gives no path.
  if (!mesh || !IsOnMesh()) return false;
  path = mesh->CalculatePath(GetTransform()->Position(), target);
  return path.status != PathStatus::Invalid;
}

}  // namespace nav
