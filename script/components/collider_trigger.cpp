/*
 * Passes each 3D trigger contact to the delegate for its phase; CallDelegate skips an unset one
 * and adds the delegate's name to script errors.
 */
#include "script/components/collider_trigger.h"

#include "script/delegate_call.h"

void ColliderTrigger::OnTriggerEnter(engine::Collider* other) {
  script::CallDelegate(this, "EventTriggerEnter", EventTriggerEnter, other);
}
void ColliderTrigger::OnTriggerStay(engine::Collider* other) {
  script::CallDelegate(this, "EventTriggerStay", EventTriggerStay, other);
}
void ColliderTrigger::OnTriggerExit(engine::Collider* other) {
  script::CallDelegate(this, "EventTriggerExit", EventTriggerExit, other);
}
