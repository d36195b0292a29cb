#pragma once
// Sits on a scroll view nested in another one and hands each drag step to
// one of the two. A step runs sideways exactly when |dx| > |dy| (a zero step
// and an exact diagonal count as up or down). Sideways: this view is enabled
// exactly when isHorizontal is false and the outer one exactly when it is
// true, the step's dy becomes 0 and this view gets it. Up or down: the outer
// view is enabled exactly when isHorizontal is false and this one exactly
// when it is true, dx becomes 0 and the outer view gets it. Begin and end
// go to the outer view; the end enables both. Without an outer view nothing
// is passed on and no enabled state changes.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/event_handlers.h"

namespace engine {
class ScrollRect;
}

class ScrollRectDragTransmit : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
 public:
  ScrollRectDragTransmit() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::ScrollRect> parentScrollRect;
  bool isHorizontal = false;

  // Whether a step counts as sideways.
  static bool IsSideways(engine::Vector2 delta);

  void OnBeginDrag(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  void OnEndDrag(engine::PointerEvent& e) override;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::ScrollRect> _thisScrollRect;
};
