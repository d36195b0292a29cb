#pragma once
// Registers the tip templates placed in a scene when it is created: the
// default template first, then each listed template under its own type (a
// later one of a type replaces an earlier one).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/text_tip/text_tip_item.h"

class TextTipIniter : public engine::Component {
 public:
  TextTipIniter() : engine::Component(engine::StepMask::None) {}

  std::vector<engine::Ref<TextTipItem>> list;
  engine::Ref<TextTipItem> defaultTip;

 protected:
  void OnCreate() override;
};
