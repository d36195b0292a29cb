#pragma once
// A parent under which objects are placed at run time: each one added is put
// at this component's position plus an offset and its renderers (and those
// of its active descendants) are given this level's order.
#include "platform/engine/component.h"

namespace engine {
class SceneObject;
}

class OrderOffsetDynamic : public engine::Component {
 public:
  OrderOffsetDynamic() : engine::Component(engine::StepMask::None) {}

  int _offset = 0;
  int offset() const { return _offset; }
  int targetOrder() const { return targetOrder_; }

  // World position = this component's world position + the offsets, then the
  // dynamic order. A null target is refused with an error.
  void AddDynamicObj(engine::SceneObject* target, float offsetX, float offsetY, float offsetZ);

 private:
  void _UpdateLayerForDynamic(engine::SceneObject* target);
  int targetOrder_ = 0;
};
