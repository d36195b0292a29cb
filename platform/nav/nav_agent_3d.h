#pragma once
// A 3D scene's navigation agent, as far as queries go: whether it stands on
// the mesh, and paths from where it stands.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_path.h"

namespace nav {

class NavAgent3D : public engine::Component {
 public:
  NavAgent3D();

  // The mesh searched: the one set here, else the registry's current 3D mesh.
  void SetMesh(std::shared_ptr<const NavMeshData> mesh) { mesh_ = std::move(mesh); }
  std::shared_ptr<const NavMeshData> Mesh() const;

  // The object's world position lies on the mesh (within its tolerance).
  bool IsOnMesh() const;
  // The path from the object's position into path; true when there is one
  // (complete or partial). Without a mesh, or off it, the path is cleared.
  bool CalculatePath(engine::Vector3 target, NavPath& path) const;

 private:
  std::shared_ptr<const NavMeshData> mesh_;
};

}  // namespace nav
