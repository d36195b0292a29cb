#pragma once
// Markers and data holders that scripts look up on scene objects and
// templates; none has behaviour of its own.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

// Marks a seat in a scene.
class SeatComponent : public engine::Component {
 public:
  SeatComponent() : engine::Component(engine::StepMask::None) {}
};

// A location's id and the objects its script shows while it is locked.
// The text mesh is the location's 3D label (any component standing for it).
class LocationVisibleState : public engine::Component {
 public:
  LocationVisibleState() : engine::Component(engine::StepMask::None) {}

  int locationID = 0;
  engine::Ref<engine::SceneObject> lockShow;
  engine::Ref<engine::SceneObject> lockIcon;
  engine::Ref<engine::Component> textMesh;
};

// The name of the template an object was made from, for the scripts.
class AAPrefabDestroy : public engine::Component {
 public:
  AAPrefabDestroy() : engine::Component(engine::StepMask::None) {}

  std::string prefabName;
};
