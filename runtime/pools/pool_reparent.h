#pragma once
// Re-parents a transform keeping its world pose, then resets its local pose
// (position zero, no rotation, scale one); a missing parent keeps the current
// one. The parking of pooled objects goes through here.
#include "platform/engine/transform.h"

namespace Core::Pool::detail {

inline void ResetParent(engine::Transform* transform, engine::Transform* parent) {
  if (parent) transform->SetParent(parent, true);
  transform->SetLocalPosition(engine::Vector3::Zero());
  transform->SetLocalRotation(engine::Quaternion::Identity());
  transform->SetLocalScale(engine::Vector3::One());
}

}  // namespace Core::Pool::detail
