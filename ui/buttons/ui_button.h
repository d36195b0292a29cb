#pragma once
// UIButton: a button that writes an error-level engine log line after its
// own handling of each pointer click ("OnPointerClick"), submit
// ("OnSubmit") and selection ("select"), and for each click event ("on
// Click"), for debugging which button takes the input. Its field `t` is
// never read.
#include "platform/engine/object.h"
#include "platform/engine/ui/button.h"

class UIButton : public engine::Button {
 public:
  engine::Ref<engine::Component> t;

  void Select() override;
  void OnPointerClick(engine::PointerEvent& e) override;
  void OnSubmit(engine::BaseEventData& e) override;

 protected:
  void OnCreate() override;
};
