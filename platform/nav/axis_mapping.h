#pragma once
// Navigation space: Detour searches in x-z with +y up. A 3D mesh keeps its
// coordinates; a mesh of the x-y plane lies in it as (x, 0, y).
#include <array>

#include "platform/engine/math.h"
#include "platform/nav/triangulation.h"

namespace nav {

using NavPoint = std::array<float, 3>;

inline NavPoint ToNavSpace(NavPlane plane, engine::Vector3 p) {
  if (plane == NavPlane::XY) return {p.x, 0.0f, p.y};
  return {p.x, p.y, p.z};
}

inline engine::Vector3 FromNavSpace(NavPlane plane, const float* p) {
  if (plane == NavPlane::XY) return {p[0], p[2], 0.0f};
  return {p[0], p[1], p[2]};
}

}  // namespace nav
