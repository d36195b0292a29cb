/*
 * Keeps the list of enabled 3D colliders that queries and the trigger step walk, and turns a box's
 * transform into a world-space oriented box on demand.
 */
#include "platform/engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics_step.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

std::vector<Collider*>& Registry() {
  static auto* colliders = new std::vector<Collider*>();
  return *colliders;
}

}  // namespace

const std::vector<Collider*>& Collider::Active() { return Registry(); }

void Collider::OnEnable() {
  Registry().push_back(this);
  detail::EnsurePhysicsStep();
}

void Collider::OnDisable() {
  // Leaves the list before the contacts end, so exit listeners that run a query no longer find
  // this collider.
  std::erase(Registry(), this);
  detail::EndContacts3D(this);
}

OrientedBox BoxCollider::WorldBox() const {
  const Transform* t = GetTransform();
  const Quaternion r = t->Rotation();
  const Vector3 s = t->LossyScale();
  OrientedBox box;
  box.center = t->TransformPoint(center);
  box.axes[0] = r * Vector3::Right();
  box.axes[1] = r * Vector3::Up();
  box.axes[2] = r * Vector3::Forward();
  // Scale goes into the extents, not the unit axes; fabs keeps a mirrored size positive: size 2 at
  // scale -3 gives 3.
  box.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                     std::fabs(size.z * s.z) * 0.5f};
  return box;
}

}  // namespace engine
