#pragma once
// World-space 2D shapes of colliders and the geometry the 2D queries need.
// Boxes become convex quadrilaterals (a rotated or skewed box stays exact);
// circles keep one radius. Boundaries count as inside and as touching.
#include <array>
#include <optional>

#include "platform/engine/math.h"

namespace engine {

struct Shape2D {
  bool isCircle = false;
  Vector2 center;                 // circles
  float radius = 0;               // circles
  std::array<Vector2, 4> corners;  // boxes, in order around the box

  bool Contains(Vector2 p) const;
  // Ray from origin along a unit direction, up to maxDistance. Starting
  // inside gives a hit at the origin (distance 0, normal opposite the
  // direction; with a zero direction, normal zero). A zero direction from
  // outside hits nothing.
  struct Hit {
    float distance;
    Vector2 normal;
  };
  std::optional<Hit> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;
  static bool Overlap(const Shape2D& a, const Shape2D& b);
};

}  // namespace engine
