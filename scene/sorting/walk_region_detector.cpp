/*
 * Feeds a character's renderer and the script hook from trigger contacts, with a short downward
 * ray as an extra look when detection is switched on. Enter and stay contacts share one handler,
 * which sets layer and order and then calls the hook; the ray path sets just the layer name before
 * the hook. Both reach the renderer through the accessor that also restores the kinematic body.
 */
#include "scene/sorting/walk_region_detector.h"

#include <cstdint>
#include <string>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "scene/sorting/sorting_names.h"
#include "scene/sorting/walk_region.h"

void WalkRegionDetector::OnCreate() {
  _meshRenderer = Get<engine::MeshRenderer>();
  _CheckRigibody2D();
}

void WalkRegionDetector::OnDestroy() {
  _meshRenderer = {};
  _rigibody2D = {};
  jsOnWalkregionOrdersort = {};
}

void WalkRegionDetector::SetDetectorEnable(bool bEnable) {
  _bDetectRegion = bEnable;
  if (bEnable) _CheckCurrentRegion();
}

engine::MeshRenderer* WalkRegionDetector::meshRenderer() {
  if (!_meshRenderer) _meshRenderer = Get<engine::MeshRenderer>();
  _CheckRigibody2D();
  return _meshRenderer.Get();
}

// A body already on the object is reused but still made kinematic and simulated; while the
// reference is live, later calls return at once.
void WalkRegionDetector::_CheckRigibody2D() {
  if (_rigibody2D) return;
  auto* body = Get<engine::Rigidbody2D>();
  if (!body) body = GetSceneObject()->Add<engine::Rigidbody2D>();
  if (!body) return;  // the object is being torn down
  body->bodyType = engine::BodyType2D::Kinematic;
  body->simulated = true;
  _rigibody2D = body;
}

void WalkRegionDetector::OnRegionContact(engine::Collider2D* other) {
  if (!_bDetectRegion || !other) return;
  auto* region = other->Get<WalkRegion>();
  if (!region) return;
  sorting::EnsureLayers();
  // Computed in 64 bits and clamped: a region order beyond ±327 would not
  // fit the 16-bit order.
  if (engine::MeshRenderer* r = meshRenderer()) {
    r->sortingLayerName = std::string(sorting::kObjectLayer);
    // Region order 3 gives 300; 400 gives 40000, which is clamped to 32767.
    r->sortingOrder = sorting::ClampOrder(int64_t{region->order()} * 100, *GetSceneObject());
  }
  Tell(region);
}

void WalkRegionDetector::_CheckCurrentRegion() {
  const int layer = sorting::EnsureLayers();
  const engine::Vector3 p = GetTransform()->Position();
  // The last argument is a layer bit mask: layer 8 becomes 256, so colliders on other layers do
  // not stop the ray.
  const auto hit = engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, kCheckDistance, 1u << layer);
  if (engine::MeshRenderer* r = meshRenderer()) r->sortingLayerName = std::string(sorting::kObjectLayer);
  if (hit && hit->collider) {
    if (auto* region = hit->collider->Get<WalkRegion>()) Tell(region);
  }
}

void WalkRegionDetector::Tell(WalkRegion* region) {
  if (jsOnWalkregionOrdersort) jsOnWalkregionOrdersort(region);
}
