#include "ui/ui_components.h"

#include "platform/engine/component_registry.h"
#include "ui/drop_list.h"
#include "ui/red_dot/auto_register_red_item.h"
#include "ui/red_dot/red_dot_group.h"
#include "ui/red_dot/red_dot_item.h"
#include "ui/red_dot/red_dot_manager.h"
#include "ui/tab_group.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_check_box_group.h"
#include "ui/toggle/ui_toggle_button.h"
#include "ui/ui_scroll_view.h"

namespace ui {

using engine::ComponentRegistry;

void RegisterComponents() {
  ComponentRegistry::Register<RedDotManager>("RedDotManager");
  ComponentRegistry::Register<RedDotItem>("RedDotItem")
      .Field("comment", &RedDotItem::comment)
      .Field("functionId", &RedDotItem::functionId)
      .Field("functionIds", &RedDotItem::functionIds)
      .Field("IsAnyShow", &RedDotItem::IsAnyShow)
      .Field("MaxShowNumber", &RedDotItem::MaxShowNumber);
  ComponentRegistry::Register<RedDotGroup>("RedDotGroup").Field("interval", &RedDotGroup::interval);
  ComponentRegistry::Register<AutoRegisterRedItem>("AutoRegisterRedItem");
  ComponentRegistry::Register<UIToggleGroup>("UIToggleGroup");
  ComponentRegistry::Register<UICheckBoxGroup>("UICheckBoxGroup")
      .Field("isRadio", &UICheckBoxGroup::isRadio)
      .Field("m_checkMin", &UICheckBoxGroup::m_checkMin)
      .Field("m_checkMax", &UICheckBoxGroup::m_checkMax)
      .Field("canOverWrite", &UICheckBoxGroup::canOverWrite);
  ComponentRegistry::Register<UIToggleButton>("UIToggleButton")
      .Field("isOn", &UIToggleButton::isOn)
      .Field("SelectType", &UIToggleButton::SelectType);
  ComponentRegistry::Register<UIScrollView>("UIScrollView");
  ComponentRegistry::Register<DropList>("DropList").Field("defaultChooseText", &DropList::defaultChooseText);
  ComponentRegistry::Register<TabGroup>("TabGroup");
}

}  // namespace ui
