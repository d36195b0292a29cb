/*
 * Turns a walker's horizontal distance from a region's origin into a local z, using the tangent of
 * the region's angle. Entering stores the region and applies the depth, staying applies it again
 * as the walker moves, and leaving sets z to zero.
 */
#include "scene/sorting/walker_region.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/scene_object.h"

namespace {

// The engine's vector text form: "(x, y, z)" with two decimals.
std::string VectorText(engine::Vector3 v) {
  using engine::FormatFixed;
  return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) + ")";
}

}  // namespace

// The tangent is taken once, so a later change to angle has no effect on k; 45 degrees gives about
// 1.
void WalkerRegion::OnFirstFrame() { k_ = std::tan(angle * std::numbers::pi_v<float> / 180.0f); }

void WalkerDetector::OnTriggerEnter2D(engine::Collider2D* other) {
  region = other ? other->Get<WalkerRegion>() : nullptr;
  ApplyDepth();
}

void WalkerDetector::ApplyDepth() {
  WalkerRegion* r = region.Get();
  if (!r) return;
  engine::Transform* t = GetTransform();
  const engine::Transform* rt = r->GetTransform();
  engine::Vector3 local = t->LocalPosition();
  // With x scale 1 and k 1, a walker 2 units right of the region gets z 2, and 2 units left gets
  // -2.
  local.z = (t->Position().x - rt->Position().x) * rt->LocalScale().x * r->k();
  t->SetLocalPosition(local);
}

void WalkerDetector::OnTriggerExit2D(engine::Collider2D* other) {
  engine::Transform* t = GetTransform();
  engine::Vector3 local = t->LocalPosition();
  local.z = 0;
  t->SetLocalPosition(local);
  engine::EngineLog::Error(GetSceneObject()->Name() + " OnTriggerExit2D " + (other ? other->Name() : "null") + " " +
                           VectorText(local));
}
