/*
 * Registers two callbacks with the script library: one ends the active long presses under a root
 * object, the other ends the press of a single target and returns whether that target carries a
 * ButtonLongPress.
 */
#include "ui/buttons/long_press_hooks.h"

#include "runtime/extensions/quorv_extention.h"
#include "ui/buttons/button_long_press.h"

namespace ui {

void InstallLongPressHooks() {
  QuorvExtention::SetLongPressHooks({
      [](engine::SceneObject* root) {
        if (!root) return;
        // Active ones only; a press ended by a listener's destroy is skipped.
        std::vector<engine::Ref<ButtonLongPress>> buttons;
        // Refs are collected first because ending one press can destroy other buttons in the list,
        // and a raw pointer to those would dangle.
        for (ButtonLongPress* b : root->GetAllInChildren<ButtonLongPress>()) buttons.emplace_back(b);
        for (const auto& ref : buttons) {
          if (ButtonLongPress* b = ref.Get(); b && b->IsActiveAndEnabled()) b->EndPress();
        }
      },
      [](engine::SceneObject* target) {
        ButtonLongPress* b = target ? target->Get<ButtonLongPress>() : nullptr;
        if (!b) return false;
        b->EndPress();
        return true;
      },
  });
}

}  // namespace ui
