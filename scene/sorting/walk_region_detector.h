#pragma once
// On a walking character: while it stands in a WalkRegion trigger its mesh
// renderer takes the region's order × 100 and the scripts are told the region
// (jsOnWalkregionOrdersort). The character's collider meets the triggers
// through a kinematic body this component makes sure of.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics/contact_listeners.h"

namespace engine {
class MeshRenderer;
class Rigidbody2D;
}  // namespace engine
class WalkRegion;

class WalkRegionDetector : public engine::Component, public engine::ITriggerListener2D {
 public:
  // The downward check's ray length.
  static constexpr float kCheckDistance = 0.1f;

  WalkRegionDetector() : engine::Component(engine::StepMask::None) {}

  bool _bDetectRegion = true;
  std::function<void(WalkRegion*)> jsOnWalkregionOrdersort;

  void SetDetectorEnable(bool bEnable);
  bool IsDetectorEnable() const { return _bDetectRegion; }
  // The cached renderer, fetched again from this object when it is gone;
  // every read also makes sure of the body.
  engine::MeshRenderer* meshRenderer();
  engine::Rigidbody2D* Body() const { return _rigibody2D.Get(); }

  void OnTriggerEnter2D(engine::Collider2D* other) override { OnRegionContact(other); }
  void OnTriggerStay2D(engine::Collider2D* other) override { OnRegionContact(other); }

 protected:
  void OnCreate() override;
  void OnEnable() override { _CheckCurrentRegion(); }
  void OnDestroy() override;

 private:
  void OnRegionContact(engine::Collider2D* other);
  // A ray 0.1 down from the character on the layer "WalkRegion": the layer
  // "Object" for the renderer, and the region hit to the scripts.
  void _CheckCurrentRegion();
  void _CheckRigibody2D();
  void Tell(WalkRegion* region);

  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::Ref<engine::Rigidbody2D> _rigibody2D;
};
