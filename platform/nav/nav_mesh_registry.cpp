/*
 * Keeps the loaded meshes in the order added and finds the current one for a plane by scanning
 * from the newest. After adding A and then B on one plane, B is current, and removing B makes A
 * current again.
 */
#include "platform/nav/nav_mesh_registry.h"

#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"

namespace nav {
namespace {

struct Entry {
  NavMeshHandle handle;
  std::shared_ptr<const NavMeshData> mesh;
};

struct State {
  std::vector<Entry> entries;  // in the order added
  NavMeshHandle nextHandle = 1;
};

State& Registry() {
  static State state;
  return state;
}

// The flag exists only so that its initialiser runs during static initialisation and ties Clear to
// the engine's reset.
const bool kResetRegistered = [] {
  engine::AddResetStep([] { NavMeshRegistry::Clear(); });
  return true;
}();

}  // namespace

NavMeshHandle NavMeshRegistry::Add(std::shared_ptr<const NavMeshData> mesh) {
  if (!mesh) {
    engine::EngineLog::Error("navigation mesh registry: no mesh to add");
    return 0;
  }
  State& state = Registry();
  const NavMeshHandle handle = state.nextHandle++;
  state.entries.push_back({handle, std::move(mesh)});
  return handle;
}

bool NavMeshRegistry::Remove(NavMeshHandle handle) {
  auto& entries = Registry().entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->handle == handle) {
      entries.erase(it);
      return true;
    }
  }
  return false;
}

std::shared_ptr<const NavMeshData> NavMeshRegistry::Current(NavPlane plane) {
  const auto& entries = Registry().entries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->mesh->Plane() == plane) return it->mesh;
  }
  return nullptr;
}

// nextHandle is kept, so a handle from before the clear cannot remove a mesh added later.
void NavMeshRegistry::Clear() { Registry().entries.clear(); }

}  // namespace nav
