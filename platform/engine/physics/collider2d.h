#pragma once
// 2D colliders in the x-y plane, placed by their transform: the local shape
// (offset, size or radius) goes through the transform and is flattened onto
// x-y. A circle's radius grows with the larger of the x and y scales.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics/shape2d.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vector2 offset;
  bool isTrigger = false;

  virtual Shape2D WorldShape() const = 0;
  bool OverlapPoint(Vector2 worldPoint) const { return WorldShape().Contains(worldPoint); }
  // The body on this object or the nearest active ancestor; nullptr for a static collider.
  Rigidbody2D* AttachedBody() const;

  // Colliders taking part now, in the order they were enabled.
  static const std::vector<Collider2D*>& Active();

 protected:
  Collider2D() : Component(StepMask::None) {}
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = Vector2::One();
  Shape2D WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Shape2D WorldShape() const override;
};

}  // namespace engine
