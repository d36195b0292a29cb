/*
 * Turns the engine's text message for an animation event into a call of jsExecuteCommand.
 */
#include "script/components/js_animator_event.h"

#include "script/delegate_call.h"

void JsAnimatorEvent::OnAnimationEvent(const std::string& eventType) {
  script::CallDelegate(this, "jsExecuteCommand", jsExecuteCommand, eventType);
}

bool JsAnimatorEvent::ReceiveMessage(std::string_view method, std::string_view text) {
  // Other messages return false and reach no delegate.
  if (method != "OnAnimationEvent") return false;
  OnAnimationEvent(std::string(text));
  return true;
}
