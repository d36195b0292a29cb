/*
 * Keeps the list of enabled 2D colliders and computes world shapes from the current transform on
 * each call, so nothing needs refreshing after a move.
 */
#include "platform/engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/physics_step.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

std::vector<Collider2D*>& Registry() {
  static auto* colliders = new std::vector<Collider2D*>();
  return *colliders;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::Active() { return Registry(); }

void Collider2D::OnEnable() {
  Registry().push_back(this);
  detail::EnsurePhysicsStep();
}

void Collider2D::OnDisable() {
  std::erase(Registry(), this);
  detail::EndContacts2D(this);
}

Rigidbody2D* Collider2D::AttachedBody() const {
  Rigidbody2D* body = GetSceneObject()->GetInParents<Rigidbody2D>();
  // A body that is found but not enabled counts as none; no second lookup goes further up.
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Shape2D BoxCollider2D::WorldShape() const {
  const Transform* t = GetTransform();
  const Vector2 h = size * 0.5f;
  const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Shape2D s;
  // Dropping z after the transform flattens tilted boxes: a width of 2 turned 60 degrees about y
  // becomes 1.
  for (int i = 0; i < 4; ++i) s.corners[i] = t->TransformPoint(Vector3(offset + local[i])).XY();
  return s;
}

Shape2D CircleCollider2D::WorldShape() const {
  const Transform* t = GetTransform();
  const Vector3 scale = t->LossyScale();
  Shape2D s;
  s.isCircle = true;
  s.center = t->TransformPoint(Vector3(offset)).XY();
  // The shape stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5, and z
  // scale is ignored.
  s.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return s;
}

}  // namespace engine
