#pragma once
// The older slanted depth: a walker standing in a WalkerRegion takes a local
// z from how far along the slant it stands.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics/contact_listeners.h"

class WalkerRegion : public engine::Component {
 public:
  WalkerRegion() : engine::Component(engine::StepMask::None) {}

  float angle = 45;
  float k() const { return k_; }
  void SetK(float k) { k_ = k; }

 protected:
  // k = tan(angle).
  void OnFirstFrame() override;

 private:
  float k_ = 0;
};

class WalkerDetector : public engine::Component, public engine::ITriggerListener2D {
 public:
  WalkerDetector() : engine::Component(engine::StepMask::None) {}

  engine::Ref<WalkerRegion> region;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override { ApplyDepth(); }
  // z back to 0, and an error-level trace line; the region stays set.
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  void ApplyDepth();
};
