#include "platform/nav/tile_builder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/nav/axis_mapping.h"

namespace nav {
namespace {

// Detour stores vertices as 16-bit cell counts from the tile's minimum corner.
constexpr float kMinCellSize = 1.0f / 1024.0f;
constexpr float kMaxCells = 60000.0f;
constexpr uint16_t kNoNeighbour = 0xffff;  // a border edge for Detour's builder
constexpr int kMaxVertices = 0xfffe;
// Neighbour indices share 16 bits with Detour's border marker bit.
constexpr int kMaxPolygons = 0x7ffe;
constexpr uint16_t kWalkableFlag = 1;

// A power of two, so vertices on round coordinates come back exactly.
float ChooseCellSize(float extent) {
  float cell = kMinCellSize;
  while (extent / cell > kMaxCells) cell *= 2.0f;
  return cell;
}

struct Quantised {
  std::vector<uint16_t> verts;  // x, y, z per welded vertex
  std::vector<int> weld;        // source vertex -> welded vertex
};

Quantised Quantise(const std::vector<NavPoint>& points, const float* bmin, float cell) {
  Quantised q;
  q.weld.resize(points.size());
  std::map<std::array<uint16_t, 3>, int> seen;
  for (size_t i = 0; i < points.size(); ++i) {
    std::array<uint16_t, 3> key;
    for (int a = 0; a < 3; ++a) {
      key[a] = static_cast<uint16_t>(std::lround((points[i][a] - bmin[a]) / cell));
    }
    auto [it, added] = seen.emplace(key, static_cast<int>(seen.size()));
    if (added) q.verts.insert(q.verts.end(), key.begin(), key.end());
    q.weld[i] = it->second;
  }
  return q;
}

std::array<float, 3> CellPoint(const Quantised& q, int v) {
  return {float(q.verts[v * 3]), float(q.verts[v * 3 + 1]), float(q.verts[v * 3 + 2])};
}

// Links the two polygons on either side of each edge; an edge met a third
// time (a non-manifold fan) stays a border for the later polygons.
void LinkNeighbours(std::vector<uint16_t>& polys, int polyCount) {
  struct Open {
    int poly;
    int edge;
    int from;
  };
  std::unordered_map<uint32_t, Open> open;
  for (int p = 0; p < polyCount; ++p) {
    uint16_t* poly = &polys[p * 6];
    for (int e = 0; e < 3; ++e) {
      const int a = poly[e];
      const int b = poly[(e + 1) % 3];
      const uint32_t key = (uint32_t(std::min(a, b)) << 16) | uint32_t(std::max(a, b));
      auto it = open.find(key);
      if (it == open.end()) {
        open.emplace(key, Open{p, e, a});
      } else if (it->second.from == b) {  // same edge walked the other way: the far side
        polys[it->second.poly * 6 + 3 + it->second.edge] = static_cast<uint16_t>(p);
        poly[3 + e] = static_cast<uint16_t>(it->second.poly);
        open.erase(it);
      }
    }
  }
}

}  // namespace

BuiltTile BuildTile(const Triangulation& mesh, NavPlane plane) {
  BuiltTile out;
  std::vector<NavPoint> points;
  points.reserve(mesh.vertices.size());
  for (const engine::Vector3& v : mesh.vertices) points.push_back(ToNavSpace(plane, v));

  float bmin[3], bmax[3];
  dtVcopy(bmin, points[mesh.indices[0]].data());
  dtVcopy(bmax, bmin);
  for (int index : mesh.indices) {
    dtVmin(bmin, points[index].data());
    dtVmax(bmax, points[index].data());
  }
  const float extent = std::max({bmax[0] - bmin[0], bmax[1] - bmin[1], bmax[2] - bmin[2]});
  const float cell = ChooseCellSize(extent);
  const Quantised q = Quantise(points, bmin, cell);
  if (static_cast<int>(q.verts.size() / 3) > kMaxVertices) {
    out.error = "more than " + std::to_string(kMaxVertices) + " distinct vertices";
    return out;
  }

  std::vector<uint16_t> polys;
  std::vector<uint16_t> flags;
  std::vector<uint8_t> areas;
  for (int t = 0; t < mesh.TriangleCount(); ++t) {
    int v[3] = {q.weld[mesh.indices[t * 3]], q.weld[mesh.indices[t * 3 + 1]], q.weld[mesh.indices[t * 3 + 2]]};
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
    const auto a = CellPoint(q, v[0]), b = CellPoint(q, v[1]), c = CellPoint(q, v[2]);
    const float turn = dtTriArea2D(a.data(), b.data(), c.data());
    if (turn == 0.0f) continue;
    // Detour's funnel reads a polygon's edges as left-to-right portals only
    // when its vertices run clockwise in the x-z plane drawn with z up,
    // which is where Detour's turn test is positive.
    if (turn < 0.0f) std::swap(v[1], v[2]);
    polys.insert(polys.end(), {uint16_t(v[0]), uint16_t(v[1]), uint16_t(v[2]), kNoNeighbour,
                               kNoNeighbour, kNoNeighbour});
    flags.push_back(kWalkableFlag);
    areas.push_back(static_cast<uint8_t>(mesh.areas[t]));
  }
  const int polyCount = static_cast<int>(flags.size());
  if (polyCount == 0) {
    out.error = "no triangle has an area in the walking plane";
    return out;
  }
  if (polyCount > kMaxPolygons) {
    out.error = "more than " + std::to_string(kMaxPolygons) + " triangles";
    return out;
  }
  LinkNeighbours(polys, polyCount);

  uint16_t qmax[3] = {0, 0, 0};
  for (size_t i = 0; i < q.verts.size(); ++i) qmax[i % 3] = std::max(qmax[i % 3], q.verts[i]);

  dtNavMeshCreateParams params{};
  params.verts = q.verts.data();
  params.vertCount = static_cast<int>(q.verts.size() / 3);
  params.polys = polys.data();
  params.polyFlags = flags.data();
  params.polyAreas = areas.data();
  params.polyCount = polyCount;
  params.nvp = 3;
  for (int a = 0; a < 3; ++a) {
    params.bmin[a] = bmin[a];
    // One cell of slack keeps a flat mesh's height range from being empty.
    params.bmax[a] = bmin[a] + float(qmax[a] + 1) * cell;
  }
  params.walkableHeight = 2.0f;
  params.walkableRadius = 0.0f;
  // No climb allowance: the nearest-polygon search then prefers a polygon
  // under the point only when it really is the nearest.
  params.walkableClimb = 0.0f;
  params.cs = cell;
  params.ch = cell;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    out.error = "Detour refused the tile data";
    return out;
  }
  DetourMeshPtr navMesh(dtAllocNavMesh());
  if (!navMesh) {
    dtFree(data);
    out.error = "out of memory";
    return out;
  }
  if (dtStatusFailed(navMesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    out.error = "Detour refused the tile";
    return out;
  }
  out.mesh = std::move(navMesh);
  out.cellSize = cell;
  out.polygonCount = polyCount;
  return out;
}

}  // namespace nav
