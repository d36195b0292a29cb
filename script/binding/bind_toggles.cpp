// Toggle groups and toggle buttons. Toggles cross as their components'
// handles; the group's value-changed event is a handle of its own that
// scripts add listeners to (AddListener gives an id for RemoveListener).
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_check_box_group.h"
#include "ui/toggle/ui_toggle_button.h"

namespace binding::widgets {

namespace {
// Pointer handlers called by a script: nothing for a missing event.
template <void (UIToggleButton::*Handler)(engine::PointerEvent&)>
void Pointer(UIToggleButton& b, engine::PointerEvent* e) {
  // The handlers take a reference, so a null pointer must be stopped before it is dereferenced. A
  // call without an event then returns quietly and leaves the button unchanged.
  if (e) (b.*Handler)(*e);
}
}  // namespace

// Unlike the groups and the button, this type has a constructor, without arguments, so a script
// can make an event of its own. It is also the one table here marked as a platform type.
BindingTable ToggleEventTable() {
  return Class<ToggleEvent>("UIToggleEvent", /*platform=*/true)
      .Ctor<>()
      .Method<&ToggleEvent::AddListener>("AddListener")
      .Method<&ToggleEvent::RemoveListener>("RemoveListener")
      .Method<&ToggleEvent::RemoveAllListeners>("RemoveAllListeners")
      .Method<&ToggleEvent::Invoke>("Invoke")
      .Build();
}

// These entries are shared by the classes bound on IUIGroup, such as UICheckBoxGroup below, so
// renaming or removing one changes their script surface too. CurrentToggle and PreToggle have no
// setter; a script changes the selection through the toggle methods. Writing the items field
// directly runs neither AddToggle nor RemoveToggle.
BindingTable IUIGroupTable() {
  using G = IUIGroup;
  return Class<G>("IUIGroup")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&G::ToggleAll>("ToggleAll")
      .Method<&G::UncheckAll>("UncheckAll")
      .Method<&G::GetAllChecked>("GetAllChecked")
      .Method<&G::SetToggleOnById>("SetToggleOnById")
      .Method<&G::SetToggleOnByIndex>("SetToggleOnByIndex")
      .Method<&G::AddToggle>("AddToggle")
      .Method<&G::RemoveToggle>("RemoveToggle")
      .Method<&G::GetToggleOnCount>("GetToggleOnCount")
      .Method<&G::GetToggleOffCount>("GetToggleOffCount")
      .Method<&G::UpdateToggleState>("UpdateToggleState")
      .Method<&G::Toggle>("Toggle")
      .Method<&G::SetToggleOn>("SetToggleOn")
      .Method<&G::SetToggleOff>("SetToggleOff")
      .Property<&G::CurrentToggle>("CurrentToggle")
      .Property<&G::PreToggle>("PreToggle")
      .Field<&G::items>("items")
      .Field<&G::OnValueChange>("OnValueChange")
      .Build();
}

// SetToggleOn and SetToggleOff are bound here as well as on the base, so a check box group has its
// own entries under those names. The limits m_checkMin and m_checkMax are plain fields: no check
// on their order or range happens in the binding.
BindingTable UICheckBoxGroupTable() {
  using G = UICheckBoxGroup;
  return Class<G>("UICheckBoxGroup")
      .Base<IUIGroup>()
      .NoCtor()
      .Method<&G::UpdateValidCheckCount>("UpdateValidCheckCount")
      .Method<&G::NotifyToggleOn>("NotifyToggleOn")
      .Method<&G::SetToggleOn>("SetToggleOn")
      .Method<&G::SetToggleOff>("SetToggleOff")
      .Field<&G::isRadio>("isRadio")
      .Field<&G::m_checkMin>("m_checkMin")
      .Field<&G::m_checkMax>("m_checkMax")
      .Field<&G::canOverWrite>("canOverWrite")
      .Build();
}

// Script names are case-sensitive, and several here differ only by that: OnUnSelect is a method
// while OnUnselect is a field, and IsOn is a method while isOn is the field. Assigning isOn writes
// the member directly and does not run SetIsOn, ToggleOn or ToggleOff. SelectAble, in contrast,
// goes through SetSelectAble on a write. The pointer handlers go through the Pointer wrapper, one
// instantiation per handler, so that each accepts a null event.
BindingTable UIToggleButtonTable() {
  using B = UIToggleButton;
  return Class<B>("UIToggleButton")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&Pointer<&B::OnPointerDown>>("OnPointerDown")
      .Method<&Pointer<&B::OnPointerUp>>("OnPointerUp")
      .Method<&Pointer<&B::OnPointerEnter>>("OnPointerEnter")
      .Method<&Pointer<&B::OnPointerExit>>("OnPointerExit")
      .Method<&Pointer<&B::OnPointerClick>>("OnPointerClick")
      .Method<&B::Toggle>("Toggle")
      .Method<&B::ToggleOn>("ToggleOn")
      .Method<&B::ToggleOff>("ToggleOff")
      .Method<&B::OnSelect>("OnSelect")
      .Method<&B::OnUnSelect>("OnUnSelect")
      .Method<&B::IsOn>("IsOn")
      .Method<&B::Id>("Id")
      .Method<&B::SetIsOn>("SetIsOn")
      .Method<&B::GetTransform>("GetTransform")
      .Method<&B::ShowPanel>("ShowPanel")
      .Property<&B::SelectAble, &B::SetSelectAble>("SelectAble")
      .Field<&B::isOn>("isOn")
      .Field<&B::SelectType>("SelectType")
      .Field<&B::panel>("panel")
      .Field<&B::panel1>("panel1")
      .Field<&B::panel2>("panel2")
      .Field<&B::OnUnselect>("OnUnselect")
      .Field<&B::owner>("owner")
      .Build();
}

}  // namespace binding::widgets
