/*
 * Turns clicks on a focused input field, and deselection, into InputFieldSelectEvent messages on
 * the framework root.
 */
#include "ui/widgets/input_field_listener.h"

#include "boot/core.h"
#include "boot/framework_events.h"

void InputFieldListener::OnFirstFrame() {
  // An authored reference takes precedence over the lookup.
  if (!inputField) inputField = Get<engine::InputField>();
}

void InputFieldListener::Tell(bool select) {
  // Without a framework root the message is dropped.
  if (kit::IArchitecture* root = GameFramework::Core::Interface()) {
    root->SendEvent(InputFieldSelectEvent{select, inputField.Get()});
  }
}

void InputFieldListener::OnAnyEvent(engine::EventTriggerType type, engine::BaseEventData& e) {
  using T = engine::EventTriggerType;
  if (type == T::PointerClick) {
    if (engine::InputField* field = inputField.Get(); field && field->IsFocused()) Tell(true);
    return;
  }
  if (type == T::Deselect) {
    Tell(false);
    return;
  }
  engine::EventTrigger::OnAnyEvent(type, e);
}
