#pragma once
// Rays for picking and physics queries. The direction is kept normalised, so
// a distance along the ray is in world units.
#include "platform/engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction;

  Ray2D() = default;
  Ray2D(Vector2 o, Vector2 d) : origin(o), direction(d.Normalized()) {}
  Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
