#pragma once
// A summary badge shown while any of a list of objects is itself active,
// checked every `interval` seconds of game time.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

class RedDotGroup : public engine::Component {
 public:
  RedDotGroup() : engine::Component(engine::StepMask::Frame) {}

  engine::Ref<engine::SceneObject> redObj;
  std::vector<engine::Ref<engine::SceneObject>> items;
  float interval = 1;
  float time = 0;

  void UpdateState();
  void SetRedObj(engine::SceneObject* object) { redObj = object; }
  void Hide();
  void Show(bool show);
  void AddItem(engine::SceneObject* object);
  // Moves the last entry into the removed one's place.
  void RemoveItem(engine::SceneObject* object);

 protected:
  // Raises the set-up errors (logged by the engine); the group keeps running.
  void OnCreate() override;
  void OnFrame() override;
};
