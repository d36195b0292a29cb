// Loading triangle meshes as navigation data: what is refused, what the
// triangulation export gives back, and how vertices are quantised.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/engine_log.h"
#include "platform/nav/nav_mesh_data.h"
#include "tests/platform/nav/sample_meshes.h"

namespace nav {
namespace {

using engine::Vector3;
using testing::LShape;
using testing::Winding;

struct BadMesh {
  const char* name;
  std::function<void(Triangulation&)> damage;
  const char* logged;
};

TEST(NavMeshLoad, DamagedMeshesAreRefusedWithALoggedReason) {
  const BadMesh cases[] = {
      {"no triangles", [](Triangulation& m) { m.indices.clear(), m.areas.clear(); }, "no triangles"},
      {"dangling index", [](Triangulation& m) { m.indices.pop_back(); }, "not a multiple of 3"},
      {"index past the vertices", [](Triangulation& m) { m.indices[4] = 8; }, "index 8 of triangle 1"},
      {"negative index", [](Triangulation& m) { m.indices[0] = -1; }, "index -1 of triangle 0"},
      {"area 64", [](Triangulation& m) { m.areas[2] = 64; }, "area 64 of triangle 2"},
      {"negative area", [](Triangulation& m) { m.areas[0] = -1; }, "area -1"},
      {"area count", [](Triangulation& m) { m.areas.pop_back(); }, "5 areas for 6 triangles"},
      {"vertex not finite",
       [](Triangulation& m) { m.vertices[3].x = std::numeric_limits<float>::quiet_NaN(); }, "vertex 3"},
      {"only collinear triangles",
       [](Triangulation& m) {
         m.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
         m.indices = {0, 1, 2};
         m.areas = {0};
       },
       "no triangle has an area"},
  };
  for (const BadMesh& c : cases) {
    SCOPED_TRACE(c.name);
    Triangulation mesh = LShape();
    c.damage(mesh);
    engine::ScopedCapture log;
    EXPECT_EQ(NavMeshData::Create(mesh, NavPlane::XY), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "navigation mesh not loaded"));
    EXPECT_TRUE(log->Contains(c.logged)) << "log lacks: " << c.logged;
  }
}

TEST(NavMeshLoad, ExportIsTheLoadedTriangulationExactly) {
  // Off-grid coordinates and reversed winding must come back untouched, not
  // quantised or re-wound as Detour holds them.
  Triangulation mesh = LShape(Winding::Mixed, /*withIsland=*/true);
  for (auto& v : mesh.vertices) v = {v.x * 1.0001f + 0.123f, v.y * 0.9999f - 0.0377f, 0.5f};
  const auto data = NavMeshData::Create(mesh, NavPlane::XY);
  ASSERT_NE(data, nullptr);
  const Triangulation& out = data->GetTriangulation();
  EXPECT_EQ(out.indices, mesh.indices);
  EXPECT_EQ(out.areas, mesh.areas);
  ASSERT_EQ(out.vertices.size(), mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) EXPECT_EQ(out.vertices[i], mesh.vertices[i]) << i;
}

TEST(NavMeshLoad, TrianglesWithoutGroundAreaStayInTheExportOnly) {
  // A wall standing on the L's edge (vertical in 3D) has no area to walk on.
  Triangulation mesh = testing::LShape3D(0);
  const int top = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{0, 2, 0}, {4, 2, 0}});
  mesh.indices.insert(mesh.indices.end(), {0, 2, top + 1, 0, top + 1, top});
  mesh.areas.insert(mesh.areas.end(), {7, 7});
  const auto data = NavMeshData::Create(mesh, NavPlane::XYZ);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->PolygonCount(), 6);
  EXPECT_EQ(data->GetTriangulation().TriangleCount(), 8);
}

TEST(NavMeshLoad, CellSizeGrowsWithTheMeshAndBoundsTheVertexError) {
  struct Case {
    float scale;
    float cell;
  };
  const Case cases[] = {{1, 1.0f / 1024}, {10, 1.0f / 1024}, {1000, 1.0f / 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Triangulation mesh = LShape();
    // Off-grid vertices: 1/3 of a unit never falls on a power-of-two grid.
    for (auto& v : mesh.vertices) v = {v.x * c.scale + 1.0f / 3, v.y * c.scale + 1.0f / 3, 0};
    const auto data = NavMeshData::Create(mesh, NavPlane::XY);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->CellSize(), c.cell);
    // Detour's vertices lie within half a cell per axis of the source ones,
    // so each source vertex is at most that diagonal away from the mesh.
    const float bound = c.cell * 0.5f * std::sqrt(2.0f);
    for (const Vector3& v : mesh.vertices) {
      const auto near = data->SamplePosition(v, c.cell);
      ASSERT_TRUE(near);
      EXPECT_LE(near->distance, bound);
      EXPECT_LE(engine::Vector2::Distance(near->position.XY(), v.XY()), bound);
    }
  }
}

}  // namespace
}  // namespace nav
