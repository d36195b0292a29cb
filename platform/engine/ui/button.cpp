#include "platform/engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Left || !interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine
