#pragma once
// A character's box in the world for the culling pass: m_size wide and high,
// centred m_yOffset above the object's position. While enabled it is held by
// the CullRoleManager, which tells its skeleton each frame whether the box
// is on screen.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SkeletonComponent;
}

class CullRoleListener : public engine::Component {
 public:
  CullRoleListener() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::SkeletonComponent> m_skeleton;
  engine::Vector2 m_size{2, 4};
  float m_yOffset = 1.8f;

  // m_skeleton, looked up on the same object (and kept) when it is missing.
  engine::SkeletonComponent* skeleton();
  engine::Rect GetView() const;

  // The pass found no skeleton: warned once per listener.
  bool WarnedNoSkeleton() const { return warnedNoSkeleton_; }
  void SetWarnedNoSkeleton() { warnedNoSkeleton_ = true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool warnedNoSkeleton_ = false;
};
