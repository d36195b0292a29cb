#pragma once
// 2D bodies. There is no gravity, mass or collision response: bodies are
// moved by their transforms (and, for dynamic and kinematic bodies, by their
// velocity on each physics step). What the body type decides is which pairs
// of colliders report contacts (see physics2d.h).
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() : Component(StepMask::None) {}

  BodyType2D bodyType = BodyType2D::Dynamic;
  Vector2 velocity;   // world units per second
  bool simulated = true;  // false: its colliders take part in nothing
};

}  // namespace engine
