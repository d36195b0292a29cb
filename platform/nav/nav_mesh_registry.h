#pragma once
// The navigation system's loaded meshes. A scene adds its baked mesh when it
// starts; agents and the script libraries ask for the current one of their
// plane: the one added last that is still present. Cleared by the engine's
// reset for tests.
#include <memory>

#include "platform/nav/nav_mesh_data.h"

namespace nav {

// Names one added mesh; 0 is no mesh.
using NavMeshHandle = int;

class NavMeshRegistry {
 public:
  // A null mesh is refused (logged) with handle 0.
  static NavMeshHandle Add(std::shared_ptr<const NavMeshData> mesh);
  // False for an unknown handle.
  static bool Remove(NavMeshHandle handle);
  // Null when no mesh of that plane is present.
  static std::shared_ptr<const NavMeshData> Current(NavPlane plane);
  static void Clear();
};

}  // namespace nav
