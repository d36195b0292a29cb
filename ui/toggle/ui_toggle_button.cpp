/*
 * Turns pointer events into requests to the owner group; the group decides and calls back OnSelect
 * or OnUnSelect, where the flag and the panels change together.
 */
#include "ui/toggle/ui_toggle_button.h"

#include <stdexcept>

void UIToggleButton::OnCreate() {
  if (IUIGroup* group = owner.Get()) group->AddToggle(this);
}

void UIToggleButton::OnDestroy() {
  // The group needs no RemoveToggle call, because its ToggleRef reads null once this component is
  // destroyed.
  owner = nullptr;
  OnUnselect = nullptr;
}

void UIToggleButton::OnPointer(PointerTrigger kind, const engine::PointerEvent& e) {
  // No handler passes PointerTrigger::None, so a button set to it ignores pointer events.
  if (!mSelectAble || e.pointerId > 0 || SelectType != kind) return;
  Click();
}

IUIGroup& UIToggleButton::Owner() {
  IUIGroup* group = owner.Get();
  if (!group) throw std::runtime_error("UIToggleButton on \"" + Name() + "\" has no owner group");
  return *group;
}

void UIToggleButton::Click() {
  if (isOn) {
    Owner().SetToggleOff(this);
  } else {
    Owner().SetToggleOn(this);
  }
}

void UIToggleButton::Toggle(bool on) {
  if (on) {
    Owner().SetToggleOn(this);
  } else {
    Owner().SetToggleOff(this);
  }
}

void UIToggleButton::OnSelect() {
  isOn = true;
  ShowPanel(true);
}

void UIToggleButton::OnUnSelect() {
  isOn = false;
  ShowPanel(false);
}

void UIToggleButton::ShowPanel(bool isShow) {
  for (const auto& p : {panel, panel1, panel2}) {
    // An unset or destroyed panel is skipped.
    if (engine::SceneObject* o = p.Get()) o->SetActive(isShow);
  }
}
