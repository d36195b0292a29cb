#pragma once
// One walkable area of the floor: the 2D box collider on its object becomes a
// trigger on the physics layer "WalkRegion" when it starts. A character
// standing in it is drawn at order × 100.
#include "platform/engine/component.h"

class WalkRegion : public engine::Component {
 public:
  WalkRegion() : engine::Component(engine::StepMask::None) {}

  int _order = 0;
  int order() const { return _order; }

 protected:
  void OnFirstFrame() override;
};
