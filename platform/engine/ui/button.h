#pragma once
// A button: a click (pointer click with the left button) runs onClick while
// the button is interactable, enabled and on an active object.
#include "platform/engine/component.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
 public:
  Button() : Component(StepMask::None) {}

  bool interactable = true;
  UIEvent<> onClick;

  void OnPointerClick(PointerEvent& e) override;
};

}  // namespace engine
