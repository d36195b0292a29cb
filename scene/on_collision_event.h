#pragma once
// Relays the 2D collisions of its object to script delegates: begin,
// continue (each physics step) and end, each only when set.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/physics/contact_listeners.h"

using delegateOnCollisionEvent = std::function<void(const engine::Contact2D&)>;

class OnCollisionEvent : public engine::Component, public engine::ICollisionListener2D {
 public:
  OnCollisionEvent() : engine::Component(engine::StepMask::None) {}

  delegateOnCollisionEvent EventCollisionEnter;
  delegateOnCollisionEvent EventCollisionExit;
  delegateOnCollisionEvent EventCollisionStay;

  void OnCollisionEnter2D(const engine::Contact2D& collision) override { Relay(EventCollisionEnter, collision); }
  void OnCollisionStay2D(const engine::Contact2D& collision) override { Relay(EventCollisionStay, collision); }
  void OnCollisionExit2D(const engine::Contact2D& collision) override { Relay(EventCollisionExit, collision); }

 private:
  static void Relay(const delegateOnCollisionEvent& to, const engine::Contact2D& collision) {
    if (to) to(collision);
  }
};
