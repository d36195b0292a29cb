#include "script/components/collider_trigger.h"

#include "script/delegate_call.h"

void ColliderTrigger::OnTriggerEnter(engine::Collider* other) { script::CallIfSet(EventTriggerEnter, other); }
void ColliderTrigger::OnTriggerStay(engine::Collider* other) { script::CallIfSet(EventTriggerStay, other); }
void ColliderTrigger::OnTriggerExit(engine::Collider* other) { script::CallIfSet(EventTriggerExit, other); }
