#pragma once
// A JsBehaviour that also forwards 3D trigger contacts on its object.
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/contact_listeners.h"
#include "script/components/js_behaviour.h"

class ColliderTrigger : public JsBehaviour, public engine::ITriggerListener {
 public:
  // Each takes the other collider.
  js::Function EventTriggerEnter;
  js::Function EventTriggerExit;
  js::Function EventTriggerStay;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
