#pragma once
// A badge: shows its badge object while the function ids it watches have
// pending items, and writes their summed count (capped for display) into an
// optional text. Registers with the red-dot manager when it is created and
// leaves it when destroyed.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_event.h"

class RedDotItem : public engine::Component {
 public:
  RedDotItem() : engine::Component(engine::StepMask::None) {}

  std::string comment;
  int functionId = 0;
  std::vector<int> functionIds;
  bool IsAnyShow = true;
  engine::Ref<engine::SceneObject> redObj;
  engine::Ref<engine::Text> txt_count;
  int MaxShowNumber = 99;
  int count = 0;
  bool isAllHaveRedInfo = false;
  // Fired with the badge after each visible update.
  engine::UIEvent<RedDotItem*> OnValueChange;

  int Count() const { return count; }
  void UpdateRedState();
  void Show(bool show);
  void Hide() { Show(false); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
