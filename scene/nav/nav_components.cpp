/*
 * Registers NavComponent and NavDataCom by name and turns the JSON form of a navigation mesh into
 * mesh data. The reader fills a local triangulation, checks it, builds the data from it and
 * assigns the component's pointer last, so a FieldError on the way leaves the earlier data in
 * place.
 */
#include "scene/nav/nav_components.h"

#include <string>

#include "platform/engine/component_registry.h"
#include "platform/nav/nav_mesh_data.h"
#include "scene/nav/nav_component.h"
#include "scene/nav/nav_data_com.h"

namespace scene {

namespace {

using engine::FieldError;
using engine::ReadField;

// {"vertices": [[x, y], ...], "triangles": [[a, b, c], ...], "areas": [n, ...]}:
// a mesh in the x-y plane; areas default to 0.
void ReadNavMeshData(NavDataCom& com, const nlohmann::json& v) {
  if (!v.is_object() || !v.contains("vertices") || !v.contains("triangles")) {
    throw FieldError("expected {\"vertices\": [[x, y], ...], \"triangles\": [[a, b, c], ...]}");
  }
  nav::Triangulation mesh;
  for (const auto& p : v.at("vertices")) {
    if (!p.is_array() || p.size() != 2) throw FieldError("a vertex is [x, y]");
    mesh.vertices.push_back({ReadField<float>(p[0]), ReadField<float>(p[1]), 0});
  }
  for (const auto& t : v.at("triangles")) {
    if (!t.is_array() || t.size() != 3) throw FieldError("a triangle is [a, b, c]");
    // Corners are stored flat: triangle t takes indices 3t to 3t + 2.
    for (const auto& i : t) mesh.indices.push_back(ReadField<int>(i));
  }
  if (v.contains("areas")) {
    for (const auto& a : v.at("areas")) mesh.areas.push_back(ReadField<int>(a));
  } else {
    // One area per triangle: two triangles give six indices, so two zeros.
    mesh.areas.assign(mesh.indices.size() / 3, 0);
  }
  // The check must come before Create, because the mesh is moved away there.
  if (const std::string fault = nav::CheckTriangulation(mesh); !fault.empty()) throw FieldError(fault);
  auto data = nav::NavMeshData::Create(std::move(mesh), nav::NavPlane::XY);
  if (!data) throw FieldError("the navigation mesh cannot be loaded");
  com.NavMeshData = std::move(data);
}

}  // namespace

void RegisterNavComponents() {
  engine::ComponentRegistry::Register<NavComponent>("NavComponent").Field("moveSpeed", &NavComponent::moveSpeed);
  // NavMeshData is read by a function, not through a member pointer, so its copy is spelled out;
  // the clone shares the same mesh data.
  engine::ComponentRegistry::Register<NavDataCom>("NavDataCom")
      .Field("NavMeshData", ReadNavMeshData)
      .Copy([](const NavDataCom& from, NavDataCom& to, const engine::CloneMap&) { to.NavMeshData = from.NavMeshData; });
}

}  // namespace scene
