#pragma once
// The marker on a level's root: its number orders everything under it (the
// level's order is orderInScene × 100 plus each object's own offset). When it
// first runs it clears its children, unless told to keep them.
#include "platform/engine/component.h"

class SceneObjAnchor : public engine::Component {
 public:
  SceneObjAnchor() : engine::Component(engine::StepMask::None) {}

  int _orderInScene = 0;
  bool dontDestroyChildOnStart = false;

  int orderInScene() const { return _orderInScene; }

 protected:
  void OnFirstFrame() override;
};
