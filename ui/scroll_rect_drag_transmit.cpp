#include "ui/scroll_rect_drag_transmit.h"

#include <cmath>

#include "platform/engine/ui/scroll_rect.h"

// The angle to the up direction lies strictly between 45 and 135 degrees
// exactly when |dx| > |dy|; comparing the parts avoids a float arccosine
// landing on either side of 45 for an exact diagonal.
bool ScrollRectDragTransmit::IsSideways(engine::Vector2 delta) { return std::abs(delta.x) > std::abs(delta.y); }

void ScrollRectDragTransmit::OnCreate() { _thisScrollRect = Get<engine::ScrollRect>(); }

void ScrollRectDragTransmit::OnBeginDrag(engine::PointerEvent& e) {
  if (engine::ScrollRect* parent = parentScrollRect.Get()) parent->OnBeginDrag(e);
}

void ScrollRectDragTransmit::OnDrag(engine::PointerEvent& e) {
  engine::ScrollRect* parent = parentScrollRect.Get();
  if (!parent) return;
  engine::ScrollRect* self = _thisScrollRect.Get();
  if (IsSideways(e.delta)) {
    if (self) self->SetEnabled(!isHorizontal);
    parent->SetEnabled(isHorizontal);
    e.delta.y = 0;
    if (self) self->OnDrag(e);
  } else {
    parent->SetEnabled(!isHorizontal);
    if (self) self->SetEnabled(isHorizontal);
    e.delta.x = 0;
    parent->OnDrag(e);
  }
}

void ScrollRectDragTransmit::OnEndDrag(engine::PointerEvent& e) {
  engine::ScrollRect* parent = parentScrollRect.Get();
  if (!parent) return;
  parent->OnEndDrag(e);
  parent->SetEnabled(true);
  if (engine::ScrollRect* self = _thisScrollRect.Get()) self->SetEnabled(true);
}
