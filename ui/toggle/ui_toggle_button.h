#pragma once
// A toggle that shows up to three panels while it is on and asks its group
// to switch it when the pointer event chosen for it (SelectType) arrives from
// the mouse or the first touch (pointer id 0 or below).
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_handlers.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_toggle.h"

class UIToggleButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerClickHandler,
                       public IUIToggle {
 public:
  UIToggleButton() : engine::Component(engine::StepMask::None) {}

  bool isOn = false;
  PointerTrigger SelectType = PointerTrigger::PointerDown;
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::SceneObject> panel1;
  engine::Ref<engine::SceneObject> panel2;
  std::function<void()> OnUnselect;  // for the scripts; nothing calls it
  engine::Ref<IUIGroup> owner;

  bool SelectAble() const { return mSelectAble; }
  void SetSelectAble(bool selectAble) { mSelectAble = selectAble; }

  void OnPointerDown(engine::PointerEvent& e) override { OnPointer(PointerTrigger::PointerDown, e); }
  void OnPointerUp(engine::PointerEvent& e) override { OnPointer(PointerTrigger::PointerUp, e); }
  void OnPointerEnter(engine::PointerEvent& e) override { OnPointer(PointerTrigger::PointerEnter, e); }
  void OnPointerExit(engine::PointerEvent& e) override { OnPointer(PointerTrigger::PointerExit, e); }
  void OnPointerClick(engine::PointerEvent& e) override { OnPointer(PointerTrigger::PointerClick, e); }

  // Off: asks the group to switch it on; on: to switch it off.
  void Click();
  void Toggle(bool on) override;
  void ToggleOn() override { Owner().SetToggleOn(this); }
  void ToggleOff() override { Owner().SetToggleOff(this); }
  void OnSelect() override;
  void OnUnSelect() override;
  bool IsOn() override { return isOn; }
  int Id() override { return 0; }
  void SetIsOn(bool on) override { isOn = on; }
  engine::Transform* GetTransform() override { return engine::Component::GetTransform(); }
  engine::Object& ToggleObject() override { return *this; }
  void ShowPanel(bool isShow);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnPointer(PointerTrigger kind, const engine::PointerEvent& e);
  // The group; a toggle without one raises an error naming its object.
  IUIGroup& Owner();

  bool mSelectAble = true;
};
