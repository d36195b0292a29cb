#pragma once
// Orders a static decoration's own renderers by its level: 0.2 s after it
// starts (a tween delay), and again whenever the scripts ask.
#include "platform/engine/component.h"

class OrderOffset : public engine::Component {
 public:
  static constexpr float kStartDelay = 0.2f;

  OrderOffset() : engine::Component(engine::StepMask::None) {}

  int _offset = 0;
  int _targetOrder = 0;
  bool isBig = false;
  int bigOffset = 0;

  int offset() const { return _offset; }
  int targetOrder() const { return _targetOrder; }

  // The static order now: the level's order plus the offset (plus bigOffset
  // for a big object), on the sorting layer "Object", for the sprite and
  // mesh renderers of this object that are not on "Effect".
  void UpdateLayerForStatic() { _UpdateLayerForStatic(); }

 protected:
  void OnFirstFrame() override;

 private:
  void _UpdateLayerForStatic();
};
