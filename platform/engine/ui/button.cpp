/*
 * Sends left clicks and submits through one guarded press, and gives a submit a timed pressed
 * look.
 */
#include "platform/engine/ui/button.h"

#include "platform/engine/frame_time.h"

namespace engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
  // Checked again because an onClick handler may have disabled the button.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
  const float duration = colors.fadeDuration;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += FrameTime::UnscaledDeltaTime();
    co_await NextFrame{};
  }
  // The state is read after the wait, so changes made meanwhile count.
  DoStateTransition(CurrentSelectionState(), false);
}

}  // namespace engine
