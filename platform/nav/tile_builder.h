#pragma once
// Turns a checked triangulation into one Detour tile (private to this layer:
// it includes Detour's headers).
#include <DetourNavMesh.h>

#include <memory>
#include <string>

#include "platform/nav/triangulation.h"

namespace nav {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BuiltTile {
  DetourMeshPtr mesh;         // null on failure
  std::string error;          // why, on failure
  float cellSize = 0;         // quantisation step on every axis
  int polygonCount = 0;       // triangles that became polygons
};

// Polygons are the triangles themselves (three vertices each), welded where
// quantised vertices meet, wound clockwise in the x-z plane (z drawn up),
// linked across shared edges. Triangles that collapse to no area in x-z (walls, slivers)
// stay out of the tile. Every polygon gets flag 1: Detour skips polygons
// without flags.
BuiltTile BuildTile(const Triangulation& mesh, NavPlane plane);

}  // namespace nav
