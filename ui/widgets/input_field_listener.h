#pragma once
// An event trigger that tells the rest of the system, on the framework
// root's bus, when its input field is clicked while editing
// (InputFieldSelectEvent {true, field}) and when it is deselected ({false,
// field}, whatever the field's state). These two replace the trigger's own
// entries for those events; every other event runs the trigger as usual.
#include "platform/engine/object.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/input_field.h"

class InputFieldListener : public engine::EventTrigger {
 public:
  engine::Ref<engine::InputField> inputField;

  void OnAnyEvent(engine::EventTriggerType type, engine::BaseEventData& e) override;

 protected:
  void OnFirstFrame() override;

 private:
  void Tell(bool select);
};

// An input field with a call that redraws its shown text from its value.
class InputfieldEx : public engine::InputField {
 public:
  void UpdateContent() { UpdateLabel(); }
};

// An input field type of its own, with nothing added.
class KeyboardHandle : public engine::InputField {};
