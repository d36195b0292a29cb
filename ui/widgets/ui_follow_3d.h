#pragma once
// Keeps a UI element over a world object (a name plate, a bubble): each
// frame the target's world position goes through the scene camera to the
// screen and, with the UI camera, to a point of the element's parent
// rectangle; plus (offsetX, offsetY) that is the element's anchored position.
// A target out of view (none or destroyed; or, unless stopAtScreenSide,
// outside the viewport 0..1 or behind the camera; edges count as in view)
// parks the element at (3000, 3000). With stopAtScreenSide the element is
// never parked and is held halfWidth pixels from the left and right screen
// edges. Without a scene camera a frame with a live target is skipped.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class UIFollow3D : public engine::Component {
 public:
  static constexpr engine::Vector2 kParked{3000, 3000};

  UIFollow3D() : engine::Component(engine::StepMask::Frame) {}

  bool stopAtScreenSide = false;
  float offsetX = 0;
  float offsetY = 0;
  float halfWidth = 50;
  engine::Ref<engine::Transform> followTarget;

  void UpdatePos();

 protected:
  void OnFirstFrame() override { UpdatePos(); }
  void OnFrame() override;

 private:
  void Park();
};
