#pragma once
// Navigation data: a triangle mesh with per-triangle areas, searchable by
// Detour. Queries take and give world points; for an x-y plane mesh the
// world point's z is ignored and results have z = 0.
//
// Detour keeps vertices on a grid of CellSize() (a power of two; at most
// 1/1024 for meshes up to about 58 units across), so points it returns may
// differ from the source vertices by half a cell per axis. The triangulation
// is kept exactly as loaded.
//
// Main thread only: queries share one search state.
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/math.h"
#include "platform/nav/nav_path.h"
#include "platform/nav/random_source.h"
#include "platform/nav/triangulation.h"

namespace nav {

struct NavHit {
  engine::Vector3 position;  // the nearest mesh point
  float distance = 0;        // from the asked point
  int area = 0;              // area number of the triangle hit
};

class NavMeshData {
 public:
  // Ends of a path are looked for this far from the asked points.
  static constexpr float kDefaultPathSearchDistance = 1.0f;

  // Null, with an error on the engine log, when the mesh cannot be loaded.
  static std::shared_ptr<NavMeshData> Create(Triangulation mesh, NavPlane plane);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  NavPlane Plane() const { return plane_; }
  // Vertices, three indices per triangle and one area per triangle, exactly
  // as loaded (winding and order included).
  const Triangulation& GetTriangulation() const { return mesh_; }
  float CellSize() const { return cellSize_; }
  // Triangles that Detour searches (those with no area in the walking plane
  // are left out).
  int PolygonCount() const { return polygonCount_; }

  // The nearest mesh point at most maxDistance (true distance) from point.
  std::optional<NavHit> SamplePosition(engine::Vector3 point, float maxDistance) const;
  // Within tolerance of the mesh; a negative tolerance means OnMeshTolerance().
  bool IsOnMesh(engine::Vector3 point, float tolerance = -1) const;
  // Room for quantisation: max(0.01, one cell).
  float OnMeshTolerance() const;

  // Both ends are snapped to the mesh within searchDistance; Invalid without
  // corners when either has no mesh point that near. Partial when the end
  // cannot be reached: the corners then end at the reachable point nearest
  // to it.
  NavPath CalculatePath(engine::Vector3 start, engine::Vector3 end,
                        float searchDistance = kDefaultPathSearchDistance) const;

  // See RandomPointOnTriangles; a null filter takes every area.
  std::optional<engine::Vector3> RandomPoint(const std::function<bool(int area)>& areaFilter,
                                             RandomSource& random) const;

 private:
  struct Detour;
  NavMeshData(Triangulation mesh, NavPlane plane);

  Triangulation mesh_;
  NavPlane plane_;
  float cellSize_ = 0;
  int polygonCount_ = 0;
  std::unique_ptr<Detour> detour_;
};

}  // namespace nav
