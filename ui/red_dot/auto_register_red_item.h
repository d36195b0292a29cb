#pragma once
// Registers the badges on its object and its children, inactive ones
// included, when it is created: badges on inactive objects, whose own
// creation has not run, count from the start.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class RedDotItem;

class AutoRegisterRedItem : public engine::Component {
 public:
  AutoRegisterRedItem() : engine::Component(engine::StepMask::None) {}

  std::vector<engine::Ref<RedDotItem>> Items;

  // Editing aids: append the children's badges the list lacks; empty the list.
  void AddItemToList();
  void EditorClear() { Items.clear(); }

 protected:
  void OnCreate() override;
};
