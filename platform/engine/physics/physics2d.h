#pragma once
// 2D physics queries and contacts.
//
// Queries (ray casts and point tests) see every active collider, triggers
// included, whose object's layer is in the mask. A ray that starts inside a
// collider hits it at the start (distance 0). A zero direction hits exactly
// the colliders containing the origin. Results of RaycastAll are ordered by
// distance, then by the order the colliders were enabled.
//
// Contacts, on each physics step (physics_step.h): a pair of overlapping
// colliders reports only when at least one has a simulated body.
//   - a trigger pair (either is a trigger): OnTriggerEnter2D / Stay2D / Exit2D;
//   - otherwise a collision, when at least one body is dynamic:
//     OnCollisionEnter2D / Stay2D / Exit2D.
// Enter on the first step the pair overlaps, Stay on each later step, Exit on
// the first step it does not. Both sides hear each event (exits first, then
// enters, then stays). When a collider stops taking part its contacts end at
// once with exits to the listeners still active.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/physics.h"

namespace engine {

struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  Collider2D* collider = nullptr;
};

class Physics2D {
 public:
  static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                             uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers);
  // Whether the pair's shapes overlap now (no layers, no bodies).
  static bool IsTouching(const Collider2D& a, const Collider2D& b);
};

namespace detail {
void StepBodies2D(float dt);
void StepContacts2D();
void EndContacts2D(Collider2D* collider);
void ClearContacts2D();
}  // namespace detail

}  // namespace engine
