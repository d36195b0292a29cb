#pragma once
// Holds a sprite loaded for its object and hands it back to the script-facing
// loader when the component is destroyed.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class AASpriteDestroy : public engine::Component {
 public:
  AASpriteDestroy() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::Object> sprite;

  // Releases the sprite (when set) and clears the field.
  void ReleaseSprite();

 protected:
  void OnDestroy() override { ReleaseSprite(); }
};
