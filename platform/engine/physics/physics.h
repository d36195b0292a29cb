#pragma once
// 3D physics queries against box colliders, and 3D trigger contacts.
//
// Ray casts hit triggers too. A ray that starts inside a box does not hit
// that box. Layer masks select colliders by their object's layer bit.
//
// Trigger contacts: on each physics step (one per whole fixed step of scaled
// time, run at the start of a frame, see physics_step.h) every pair of
// overlapping boxes of which at least one is a trigger gets OnTriggerEnter on
// the first step, OnTriggerStay on later ones and OnTriggerExit once they
// part. When a collider stops taking part (disabled, deactivated, destroyed)
// its contacts end at once with OnTriggerExit to the listeners still active.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/ray.h"

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

class Physics {
 public:
  // The nearest hit within maxDistance.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = kAllLayers);
  // Every hit within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = kAllLayers);
  static bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);
};

namespace detail {
// Called by the physics step and by colliders that stop taking part.
void StepTriggers3D();
void EndContacts3D(Collider* collider);
void ClearContacts3D();
}  // namespace detail

}  // namespace engine
