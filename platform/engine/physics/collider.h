#pragma once
// 3D colliders: boxes, placed by their transform (position, rotation and
// lossy scale). Only enabled colliders on active objects take part.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// A box in world space: centre, three unit axes, half extents along them.
struct OrientedBox {
  Vector3 center;
  Vector3 axes[3];
  Vector3 halfExtents;
};

class Collider : public Component {
 public:
  bool isTrigger = false;

  // Colliders taking part now, in the order they were enabled.
  static const std::vector<Collider*>& Active();

 protected:
  Collider() : Component(StepMask::None) {}
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;                 // in the object's local space
  Vector3 size = Vector3::One();  // in the object's local space

  OrientedBox WorldBox() const;
};

}  // namespace engine
