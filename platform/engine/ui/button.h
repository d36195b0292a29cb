#pragma once
// A button: a selectable that runs onClick when pressed. A press is a
// pointer click with the primary (left) button or a submit while the button
// is active and interactable. A submit also shows the pressed state at once,
// then fades back to the current state once the colour fade's duration has
// passed on unscaled time (at once, in the same frame, for a duration of 0).
#include "platform/engine/routine.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEvent& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  // Runs onClick when active and interactable.
  void Press();
  // The pressed state shown by a submit, then the current state again.
  Routine FinishSubmit();
};

}  // namespace engine
