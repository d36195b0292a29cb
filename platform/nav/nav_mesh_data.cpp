/*
 * Loads a triangulation into a Detour tile and answers nearest-point, path and random-point
 * queries on it. Create checks the mesh, builds the tile and starts the query object before it
 * hands out the data, so a returned instance is ready to search. Position and path queries convert
 * world points to navigation space, snap them with Nearest and convert the results back. Random
 * points are drawn from the stored triangulation instead.
 */
#include "platform/nav/nav_mesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_log.h"
#include "platform/nav/axis_mapping.h"
#include "platform/nav/tile_builder.h"

namespace nav {
namespace {

constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 512;

struct QueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

bool Finite(engine::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// query is declared after mesh so that it is destroyed first; it keeps a raw pointer to the mesh
// it searches.
struct NavMeshData::Detour {
  DetourMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;  // every flag, every area at cost 1

  struct Snap {
    dtPolyRef ref = 0;
    float point[3] = {0, 0, 0};
    float distance = 0;
  };

  // Detour's search is a box of half size maxDistance; points in the box's
  // corners farther than maxDistance are refused here.
  std::optional<Snap> Nearest(const NavPoint& center, float maxDistance) const {
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    Snap snap;
    const dtStatus status = query->findNearestPoly(center.data(), half, &filter, &snap.ref, snap.point);
    // A search that finds no polygon still succeeds, with a reference of 0.
    if (dtStatusFailed(status) || snap.ref == 0) return std::nullopt;
    snap.distance = dtVdist(center.data(), snap.point);
    // With a maxDistance of 1, a point off by 0.9 on two axes fits the box but lies about 1.27
    // away and is refused. The negated test also refuses a NaN distance.
    if (!(snap.distance <= maxDistance)) return std::nullopt;
    return snap;
  }
};

NavMeshData::NavMeshData(Triangulation mesh, NavPlane plane)
    : mesh_(std::move(mesh)), plane_(plane), detour_(std::make_unique<Detour>()) {}

// Defined here because destroying detour_ needs the complete Detour type.
NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::Create(Triangulation mesh, NavPlane plane) {
  if (std::string problem = CheckTriangulation(mesh); !problem.empty()) {
    engine::EngineLog::Error("navigation mesh not loaded: " + problem);
    return nullptr;
  }
  BuiltTile tile = BuildTile(mesh, plane);
  if (!tile.mesh) {
    engine::EngineLog::Error("navigation mesh not loaded: " + tile.error);
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it. The triangulation is moved only
  // now, after BuildTile has read it.
  std::shared_ptr<NavMeshData> data(new NavMeshData(std::move(mesh), plane));
  data->cellSize_ = tile.cellSize;
  data->polygonCount_ = tile.polygonCount;
  data->detour_->query.reset(dtAllocNavMeshQuery());
  // Two search nodes per polygon, within bounds: 100 polygons get 512 nodes, 1000 get 2000 and
  // 40000 get 65535.
  const int nodes = std::clamp(tile.polygonCount * 2, 512, 65535);
  if (!data->detour_->query || dtStatusFailed(data->detour_->query->init(tile.mesh.get(), nodes))) {
    engine::EngineLog::Error("navigation mesh not loaded: Detour's query could not start");
    return nullptr;
  }
  // The query already points at this mesh; taking ownership here keeps it alive as long as the
  // query.
  data->detour_->mesh = std::move(tile.mesh);
  return data;
}

std::optional<NavHit> NavMeshData::SamplePosition(engine::Vector3 point, float maxDistance) const {
  if (!Finite(point) || !std::isfinite(maxDistance) || maxDistance < 0) return std::nullopt;
  const auto snap = detour_->Nearest(ToNavSpace(plane_, point), maxDistance);
  if (!snap) return std::nullopt;
  NavHit hit;
  hit.position = FromNavSpace(plane_, snap->point);
  hit.distance = snap->distance;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // If the lookup fails, the hit keeps area 0.
  if (dtStatusSucceed(detour_->mesh->getTileAndPolyByRef(snap->ref, &tile, &poly))) hit.area = poly->getArea();
  return hit;
}

// A cell of 1/1024 gives 0.01; a cell of 1/16 gives 0.0625.
float NavMeshData::OnMeshTolerance() const { return std::max(0.01f, cellSize_); }

bool NavMeshData::IsOnMesh(engine::Vector3 point, float tolerance) const {
  return SamplePosition(point, tolerance < 0 ? OnMeshTolerance() : tolerance).has_value();
}

NavPath NavMeshData::CalculatePath(engine::Vector3 start, engine::Vector3 end, float searchDistance) const {
  NavPath path;
  if (!Finite(start) || !Finite(end) || !std::isfinite(searchDistance) || searchDistance < 0) return path;
  const auto from = detour_->Nearest(ToNavSpace(plane_, start), searchDistance);
  const auto to = detour_->Nearest(ToNavSpace(plane_, end), searchDistance);
  if (!from || !to) return path;

  std::vector<dtPolyRef> polys(kMaxPathPolygons);
  int polyCount = 0;
  const dtStatus found = detour_->query->findPath(from->ref, to->ref, from->point, to->point, &detour_->filter,
                                                  polys.data(), &polyCount, kMaxPathPolygons);
  if (dtStatusFailed(found) || polyCount == 0) return path;
  // A path longer than the buffer is cut off without the partial flag, so the last polygon is
  // compared with the goal as well.
  bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polys[polyCount - 1] != to->ref;

  // A partial corridor ends short of the target: aim at its last polygon.
  float target[3];
  dtVcopy(target, to->point);
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(detour_->query->closestPointOnPoly(polys[polyCount - 1], to->point, closest, nullptr))) {
      dtVcopy(target, closest);
    }
  }

  std::vector<float> corners(kMaxCorners * 3);
  int cornerCount = 0;
  const dtStatus straight = detour_->query->findStraightPath(from->point, target, polys.data(), polyCount,
                                                             corners.data(), nullptr, nullptr, &cornerCount,
                                                             kMaxCorners);
  if (dtStatusFailed(straight) || cornerCount == 0) return path;
  // With more than 512 corners the list is cut short, so the path does not reach its end.
  if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;

  path.status = partial ? PathStatus::Partial : PathStatus::Complete;
  path.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromNavSpace(plane_, &corners[i * 3]));
  return path;
}

std::optional<engine::Vector3> NavMeshData::RandomPoint(const std::function<bool(int area)>& areaFilter,
                                                        RandomSource& random) const {
  auto point = RandomPointOnTriangles(mesh_, areaFilter, random);
  // The source vertices may carry a z, which the other x-y queries do not report.
  if (point && plane_ == NavPlane::XY) point->z = 0;
  return point;
}

}  // namespace nav
