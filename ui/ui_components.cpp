/*
 * Tells the component registry about the UI types: the name each is known by, the keys a
 * description can use for its fields, and what a clone needs beyond those fields.
 * RegisterComponents is the way in; it registers many types itself and calls grouped helpers for
 * the rest. RegisterButtons also registers named event actions and installs hooks, so a call has
 * effects outside the registry. The strings are what descriptions are matched against, so renaming
 * a C++ member is harmless to them while changing its string is not.
 */
#include "ui/ui_components.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/ui/event_actions.h"
#include "platform/engine/ui/selectable_fields.h"
#include "platform/engine/ui/text_fields.h"
#include "ui/buttons/button_ex.h"
#include "ui/buttons/button_long_press.h"
#include "ui/buttons/long_press_hooks.h"
#include "ui/buttons/ui_button.h"
#include "ui/buttons/ui_button_repair.h"
#include "ui/anim/anim_components.h"
#include "ui/auto_translate.h"
#include "ui/circular/expand_circular_scroll_view.h"
#include "ui/circular/expand_tips_circular_scroll_view.h"
#include "ui/circular/flip_page_circular_scroll_view.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/ui/scroll_rect.h"
#include "ui/click_through.h"
#include "ui/drop_list.h"
#include "ui/mesh_effects/gradient.h"
#include "ui/mesh_effects/hyperlink_text.h"
#include "ui/mesh_effects/polygon_draw.h"
#include "ui/mesh_effects/text_align.h"
#include "ui/mesh_effects/text_spacing.h"
#include "ui/mesh_effects/text_type_writer.h"
#include "ui/widgets/force_layout_content_size_filter.h"
#include "ui/widgets/image_ex.h"
#include "ui/widgets/input_field_listener.h"
#include "ui/widgets/number_text_component.h"
#include "ui/widgets/screen_shot.h"
#include "ui/widgets/state_control_active.h"
#include "ui/widgets/ui_follow_3d.h"
#include "ui/widgets/video_player_controller.h"
#include "ui/guide/input_simulator.h"
#include "ui/guide/mouse_simulator.h"
#include "ui/guide/not_click_check.h"
#include "ui/red_dot/auto_register_red_item.h"
#include "ui/red_dot/red_dot_group.h"
#include "ui/red_dot/red_dot_item.h"
#include "ui/red_dot/red_dot_manager.h"
#include "ui/scratch_card_ui.h"
#include "ui/scroll_rect_drag_transmit.h"
#include "ui/tab_group.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_check_box_group.h"
#include "ui/toggle/ui_toggle_button.h"
#include "ui/screen_texture.h"
#include "ui/text_tip/text_tip_initer.h"
#include "ui/text_tip/text_tip_item.h"
#include "ui/ui_raycast_component.h"
#include "ui/ui_scroll_view.h"

namespace ui {

using engine::ComponentRegistry;
using Json = nlohmann::json;

namespace {

// The mesh effects and the hyperlink text. A text's string goes through its
// setter; the effects' run-time state (records, links, counters) is neither
// authored nor copied.
void RegisterMeshEffects() {
  // Both fields are bound by member pointer, which covers reading and cloning together. The Copy
  // steps further down deal only with values that are bound through a reader function or have no
  // key.
  ComponentRegistry::Register<Gradient>("Gradient")
      .Field("m_GradientDir", &Gradient::m_GradientDir)
      .Field("m_ColorArray", &Gradient::m_ColorArray);
  ComponentRegistry::Register<PolygonDraw>("PolygonDraw")
      .Field("radius_x_100", &PolygonDraw::radius_x_100)
      .Field("sideCount", &PolygonDraw::sideCount)
      .Field("inColor", &PolygonDraw::inColor)
      .Field("outColor", &PolygonDraw::outColor)
      .Field("abiValues",
             [](PolygonDraw& p, const Json& v) {
               // A new vector is allocated and the pointer replaced, rather than writing through
               // the old pointer, so a list shared with another holder is not changed by reading
               // this one.
               p.abiValues = std::make_shared<std::vector<int>>(engine::ReadField<std::vector<int>>(v));
             })
      .Copy([](const PolygonDraw& from, PolygonDraw& to, const engine::CloneMap&) {
        // Copying the shared_ptr itself would leave source and clone editing one vector, so the
        // contents are copied instead. A source holding {3, 5} gives the clone its own {3, 5}; a
        // source with a null pointer gives it an empty vector, not null.
        to.abiValues = std::make_shared<std::vector<int>>(from.abiValues ? *from.abiValues : std::vector<int>());
      });
  ComponentRegistry::Register<TextAlign>("TextAlign")
      .Field("width", &TextAlign::width)
      .Field("height", &TextAlign::height)
      .Field("radius", &TextAlign::radius);
  ComponentRegistry::Register<TextSpacing>("TextSpacing").Field("Spacing", &TextSpacing::Spacing);
  ComponentRegistry::Register<TextTypeWriter>("TextTypeWriter").Field("typeInterval", &TextTypeWriter::typeInterval);
  using engine::Text;
  // The registration is kept in a variable because TextFields takes it as an argument and so
  // cannot be part of the chain.
  auto hyperlink = ComponentRegistry::Register<HyperlinkText>("HyperlinkText");
  // These two members are inherited, so their pointers name engine::Graphic and not HyperlinkText.
  hyperlink.Field("color", &engine::Graphic::color)
      .Field("raycastTarget", &engine::Graphic::raycastTarget)
      .Field("_showTestBound", &HyperlinkText::_showTestBound);
  engine::TextFields(hyperlink);
}

}  // namespace

namespace {

// The buttons: their fields, their authored listeners, the actions a
// listener may name, and the drag pass-through's knowledge of long presses.
void RegisterButtons() {
  using engine::EventActions;
  using engine::EventField;
  // SelectableFields and EventField are free functions that extend the registration passed to
  // them, so it needs a name here instead of one long chain.
  auto buttonEx = ComponentRegistry::Register<ButtonEx>("ButtonEx");
  engine::SelectableFields(buttonEx);
  // The key differs between the two clickable types: a ButtonEx listener list is authored under
  // "m_OnClick", a UIButton one under "onClick".
  EventField(buttonEx, "m_OnClick", &ButtonEx::m_OnClick);
  buttonEx.Field("grayMaterial", &ButtonEx::grayMaterial).Field("m_EnableImageGray", &ButtonEx::m_EnableImageGray);

  auto longPress = ComponentRegistry::Register<ButtonLongPress>("ButtonLongPress");
  longPress.Field("pressDurationTime", &ButtonLongPress::pressDurationTime)
      .Field("pressIntervalTime", &ButtonLongPress::pressIntervalTime)
      .Field("responseOnceByPress", &ButtonLongPress::responseOnceByPress)
      .Field("doubleClickIntervalTime", &ButtonLongPress::doubleClickIntervalTime)
      .Field("IsDoubleClick", &ButtonLongPress::IsDoubleClick);
  // The five events are added to the same registration as the timing fields above, so settings and
  // listeners are authored side by side on one component.
  EventField(longPress, "onDoubleClick", &ButtonLongPress::onDoubleClick);
  EventField(longPress, "onPress", &ButtonLongPress::onPress);
  EventField(longPress, "onPressStart", &ButtonLongPress::onPressStart);
  EventField(longPress, "onPressEnd", &ButtonLongPress::onPressEnd);
  EventField(longPress, "onClick", &ButtonLongPress::onClick);

  ComponentRegistry::Register<UIButtonRepair>("UIButtonRepair").Field("btn_restart", &UIButtonRepair::btn_restart);
  auto uiButton = ComponentRegistry::Register<UIButton>("UIButton");
  engine::SelectableFields(uiButton);
  EventField(uiButton, "onClick", &UIButton::onClick);
  uiButton.Field("t", &UIButton::t);

  // An action is found by component type and name, so the string must match what authored
  // listeners say. The member pointer beside it can follow a renamed method without touching any
  // description.
  EventActions::Register<ButtonLongPress>("StopPress", &ButtonLongPress::StopPress);
  EventActions::Register<ButtonLongPress>("EndPress", &ButtonLongPress::EndPress);
  EventActions::Register<UIButtonRepair>("OnRepairClick", &UIButtonRepair::OnRepairClick);
  EventActions::Register<UIButtonRepair>("RestartGame", &UIButtonRepair::RestartGame);
  InstallLongPressHooks();
}

// A member of the base view as a member of the derived one.
template <class V, class M>
M V::*Of(M CircularScrollView::UICircularScrollView::*member) {
  // A pointer to a base member converts implicitly to a pointer to the same member of a derived
  // class, and the return type asks for that conversion. Template argument deduction would not
  // make it by itself. Callers name V and let M be deduced, as in Of<V>(&B::m_Row); a V that does
  // not derive from the base view fails to compile.
  return member;
}

// Registers V with the seven settings that the four circular views have in common, then returns
// the registration so that the caller can chain the fields V adds. A new authored setting of the
// base view has to be listed just once, here, to reach all four.
template <class V>
auto RegisterCircular(const char* name) {
  using B = CircularScrollView::UICircularScrollView;
  return ComponentRegistry::Register<V>(name)
      .Field("m_PointingFirstArrow", Of<V>(&B::m_PointingFirstArrow))
      .Field("m_PointingEndArrow", Of<V>(&B::m_PointingEndArrow))
      .Field("m_Direction", Of<V>(&B::m_Direction))
      .Field("m_IsShowArrow", Of<V>(&B::m_IsShowArrow))
      .Field("m_Row", Of<V>(&B::m_Row))
      .Field("m_Spacing", Of<V>(&B::m_Spacing))
      .Field("m_CellGameObject", Of<V>(&B::m_CellGameObject));
}

// State entries are authored as [{"state", "prefabName", "parent", "isDestroyOnStateOff", "isOn"}, ...].
void ReadStates(StateControlActive& c, const nlohmann::json& v) {
  // Checked before the list is cleared, so a value that is not an array leaves the component's
  // present states untouched.
  if (!v.is_array()) throw engine::FieldError("expected a list of state entries");
  // Reading replaces the list, so reading a second time does not double the entries. From here on
  // an exception leaves the entries read so far: with a valid first element and a number as the
  // second, one state remains.
  c.states.clear();
  for (const auto& e : v) {
    if (!e.is_object()) throw engine::FieldError("a state entry is an object");
    auto entry = std::make_shared<StateActiveInfo>();
    // A missing key falls back to the empty string, so {"state": "open"} gives state "open", an
    // empty prefabName and both flags false.
    entry->state = engine::ReadField<std::string>(e.value("state", nlohmann::json("")));
    entry->prefabName = engine::ReadField<std::string>(e.value("prefabName", nlohmann::json("")));
    // The flags are read by the JSON library directly. An absent key means false, but a present
    // value that is not a boolean, such as 1 or "true", throws the library's own type error and
    // not a FieldError.
    entry->isDestroyOnStateOff = e.value("isDestroyOnStateOff", false);
    entry->isOn = e.value("isOn", false);
    c.states.push_back(std::move(entry));
  }
}

// Registers the widgets that need little more than a list of fields. Two of them need code: the
// states of StateControlActive are objects behind pointers, and the text of NumberTextComponent
// sits behind a setter.
void RegisterSmallWidgets() {
  ComponentRegistry::Register<UIFollow3D>("UIFollow3D")
      .Field("stopAtScreenSide", &UIFollow3D::stopAtScreenSide)
      .Field("offsetX", &UIFollow3D::offsetX)
      .Field("offsetY", &UIFollow3D::offsetY)
      .Field("halfWidth", &UIFollow3D::halfWidth)
      .Field("followTarget", &UIFollow3D::followTarget);
  ComponentRegistry::Register<StateControlActive>("StateControlActive")
      .Field("comment", &StateControlActive::comment)
      .Field("states", [](StateControlActive& c, const nlohmann::json& v) { ReadStates(c, v); })
      .Copy([](const StateControlActive& from, StateControlActive& to, const engine::CloneMap&) {
        // This loop appends, so it counts on the target's list being empty when the copy starts,
        // as in a newly made component.
        for (const auto& e : from.states) {
          // Each entry is rebuilt as a new object. Copying the shared_ptr would make source and
          // clone share it, and a change to isOn in one would then show in the other. A member
          // added to StateActiveInfo must be added to this list too, or clones lose it.
          auto copy = std::make_shared<StateActiveInfo>();
          copy->state = e->state;
          copy->prefabName = e->prefabName;
          copy->parent = e->parent;
          copy->isDestroyOnStateOff = e->isDestroyOnStateOff;
          copy->isOn = e->isOn;
          to.states.push_back(std::move(copy));
        }
      });
  // No key is given for the sprite, because the component loads it from the language text for
  // LanPicGUID each time it is enabled.
  ComponentRegistry::Register<ImageEx>("ImageEx")
      .Field("LanPicGUID", &ImageEx::LanPicGUID)
      .Field("preserveAspect", &ImageEx::preserveAspect);
  // This key may be left out: the listener then looks for an input field of its own on its first
  // frame.
  ComponentRegistry::Register<InputFieldListener>("InputFieldListener").Field("inputField", &InputFieldListener::inputField);
  // InputfieldEx and KeyboardHandle both inherit these three members from the engine's input
  // field. They are separate types with separate names, so each registration repeats the list, and
  // a key added to one is not known to the other.
  ComponentRegistry::Register<InputfieldEx>("InputfieldEx")
      .Field("textComponent", &InputfieldEx::textComponent)
      .Field("placeholder", &InputfieldEx::placeholder)
      .Field("characterLimit", &InputfieldEx::characterLimit);
  ComponentRegistry::Register<KeyboardHandle>("KeyboardHandle")
      .Field("textComponent", &KeyboardHandle::textComponent)
      .Field("placeholder", &KeyboardHandle::placeholder)
      .Field("characterLimit", &KeyboardHandle::characterLimit);
  // With no fields chained, registration still makes the type known by name; there is simply
  // nothing to author on it.
  ComponentRegistry::Register<VideoPlayerController>("VideoPlayerController");
  ComponentRegistry::Register<ForceLayoutContentSizeFilter>("ForceLayoutContentSizeFilter")
      .Field("topContentSizeFilter", &ForceLayoutContentSizeFilter::topContentSizeFilter);
  // This key carries the namespace, whereas Utils::ScreenTexture is registered under its bare
  // name. The string alone decides, so descriptions have to follow it and not the C++
  // qualification.
  ComponentRegistry::Register<Utils::ScreenShot>("Utils.ScreenShot");
  // The text goes through the overriding setter, so the component's state at that moment matters.
  // While it is active and enabled, "007" is taken as the number 7 and is rolled to or shown as
  // "7"; while it is not, the text is stored as "007".
  ComponentRegistry::Register<NumberTextComponent>("NumberTextComponent")
      .Field("text", [](NumberTextComponent& n, const nlohmann::json& v) { n.SetText(engine::ReadField<std::string>(v)); })
      .Field("fontSize", &NumberTextComponent::fontSize)
      .Field("AnimationType", &NumberTextComponent::AnimationType)
      .Field("AnimationDuration", &NumberTextComponent::AnimationDuration);
}

// Each view starts from the shared fields, and what is chained afterwards belongs to that view
// alone.
void RegisterCircularViews() {
  using namespace CircularScrollView;
  // Here V is the base view itself, so Of returns the pointer with its type unchanged.
  RegisterCircular<UICircularScrollView>("CircularScrollView.UICircularScrollView");
  // RegisterCircular<V> returns a registration for V, not for the base, which is why members
  // declared by FlipPageCircularScrollView can be bound directly.
  RegisterCircular<FlipPageCircularScrollView>("CircularScrollView.FlipPageCircularScrollView")
      .Field("m_OnePageCount", &FlipPageCircularScrollView::m_OnePageCount)
      .Field("m_SlideSpeed", &FlipPageCircularScrollView::m_SlideSpeed)
      .Field("m_IsMaxRange", &FlipPageCircularScrollView::m_IsMaxRange)
      .Field("m_IsOpenNavIcon", &FlipPageCircularScrollView::m_IsOpenNavIcon)
      .Field("m_IconSize", &FlipPageCircularScrollView::m_IconSize)
      .Field("m_IconSpacing", &FlipPageCircularScrollView::m_IconSpacing)
      .Field("m_SelectIcon", &FlipPageCircularScrollView::m_SelectIcon)
      .Field("m_NormalIcon", &FlipPageCircularScrollView::m_NormalIcon)
      .Field("m_ObjNavigation", &FlipPageCircularScrollView::m_ObjNavigation);
  RegisterCircular<ExpandTipsCircularScrollView>("CircularScrollView.ExpandTipsCircularScrollView")
      .Field("m_ExpandTips", &ExpandTipsCircularScrollView::m_ExpandTips)
      .Field("m_Arrow", &ExpandTipsCircularScrollView::m_Arrow)
      .Field("m_TipsSpacing", &ExpandTipsCircularScrollView::m_TipsSpacing);
  RegisterCircular<ExpandCircularScrollView>("CircularScrollView.ExpandCircularScrollView")
      .Field("m_ExpandButton", &ExpandCircularScrollView::m_ExpandButton)
      .Field("m_BackgroundMargin", &ExpandCircularScrollView::m_BackgroundMargin)
      .Field("m_IsExpand", &ExpandCircularScrollView::m_IsExpand);
}
}  // namespace

// The fields a description sets and a clone copies. What the components
// build or learn at run time (registrations, built rows and tabs, parked
// cells, script callbacks and listeners) is neither authored nor copied.
void RegisterComponents() {
  RegisterMeshEffects();
  RegisterButtons();
  // The component draws nothing, so of what it inherits from Graphic only the switch for being hit
  // by pointer rays is offered to descriptions.
  ComponentRegistry::Register<ExtraComponents::UIRaycastComponent>("UIRaycastComponent")
      .Field("raycastTarget", &ExtraComponents::UIRaycastComponent::raycastTarget);
  ComponentRegistry::Register<TextTipItem>("TextTipItem")
      .Field("type", &TextTipItem::type)
      .Field("txt", &TextTipItem::txt)
      .Field("tweenAnim", &TextTipItem::tweenAnim)
      .Field("animation", &TextTipItem::animation)
      .Field("showTime", &TextTipItem::showTime);
  ComponentRegistry::Register<TextTipIniter>("TextTipIniter")
      .Field("list", &TextTipIniter::list)
      .Field("defaultTip", &TextTipIniter::defaultTip);
  ComponentRegistry::Register<Utils::ScreenTexture>("ScreenTexture").Field("targetCamera", &Utils::ScreenTexture::targetCamera);
  // The animation components have a registration function of their own; running it from here means
  // callers of RegisterComponents need no second call for them.
  RegisterAnimationComponents();
  ComponentRegistry::Register<RedDotManager>("RedDotManager");
  // functionId and functionIds are independent keys; setting one does not fill the other during
  // reading.
  ComponentRegistry::Register<RedDotItem>("RedDotItem")
      .Field("comment", &RedDotItem::comment)
      .Field("functionId", &RedDotItem::functionId)
      .Field("functionIds", &RedDotItem::functionIds)
      .Field("IsAnyShow", &RedDotItem::IsAnyShow)
      .Field("redObj", &RedDotItem::redObj)
      .Field("txt_count", &RedDotItem::txt_count)
      .Field("MaxShowNumber", &RedDotItem::MaxShowNumber);
  ComponentRegistry::Register<RedDotGroup>("RedDotGroup")
      .Field("redObj", &RedDotGroup::redObj)
      .Field("items", &RedDotGroup::items)
      .Field("interval", &RedDotGroup::interval)
      .Field("time", &RedDotGroup::time);
  ComponentRegistry::Register<AutoRegisterRedItem>("AutoRegisterRedItem").Field("Items", &AutoRegisterRedItem::Items);
  ComponentRegistry::Register<UIToggleGroup>("UIToggleGroup");
  ComponentRegistry::Register<UICheckBoxGroup>("UICheckBoxGroup")
      .Field("isRadio", &UICheckBoxGroup::isRadio)
      .Field("m_checkMin", &UICheckBoxGroup::m_checkMin)
      .Field("m_checkMax", &UICheckBoxGroup::m_checkMax)
      .Field("canOverWrite", &UICheckBoxGroup::canOverWrite);
  // isOn is written straight to the member, so reading it runs no toggle code. SelectAble is
  // reached through its accessors instead, both when read and when cloned, so that the work of
  // SetSelectAble is not bypassed.
  ComponentRegistry::Register<UIToggleButton>("UIToggleButton")
      .Field("isOn", &UIToggleButton::isOn)
      .Field("SelectType", &UIToggleButton::SelectType)
      .Field("panel", &UIToggleButton::panel)
      .Field("panel1", &UIToggleButton::panel1)
      .Field("panel2", &UIToggleButton::panel2)
      .Field("owner", &UIToggleButton::owner)
      .Field("SelectAble", [](UIToggleButton& t, const nlohmann::json& v) { t.SetSelectAble(engine::ReadField<bool>(v)); })
      .Copy([](const UIToggleButton& from, UIToggleButton& to, const engine::CloneMap&) { to.SetSelectAble(from.SelectAble()); });
  // m_CellGameObject may stay unset if m_Content has a child, since Init then adopts the first
  // child as the cell template.
  ComponentRegistry::Register<UIScrollView>("UIScrollView")
      .Field("m_CellGameObject", &UIScrollView::m_CellGameObject)
      .Field("m_Content", &UIScrollView::m_Content);
  // These are plain member writes, so an authored curChooseIndex or curChooseText is stored
  // without running any selection code.
  ComponentRegistry::Register<DropList>("DropList")
      .Field("optionItem", &DropList::optionItem)
      .Field("content", &DropList::content)
      .Field("row", &DropList::row)
      .Field("btnMask", &DropList::btnMask)
      .Field("btnDropClick", &DropList::btnDropClick)
      .Field("curChooseText", &DropList::curChooseText)
      .Field("imageArrow", &DropList::imageArrow)
      .Field("defaultChooseText", &DropList::defaultChooseText)
      .Field("curChooseIndex", &DropList::curChooseIndex);
  // HasAdjustSize reaches a clone as an ordinary field, but OriAlignH has no key. Without the Copy
  // step a clone could have the flag set while its OriAlignH kept the value it was constructed
  // with.
  ComponentRegistry::Register<AutoTranslate>("AutoTranslate")
      .Field("TextKey", &AutoTranslate::TextKey)
      .Field("AutoAdjustSize", &AutoTranslate::AutoAdjustSize)
      .Field("HasAdjustSize", &AutoTranslate::HasAdjustSize)
      .Copy([](const AutoTranslate& from, AutoTranslate& to, const engine::CloneMap&) { to.OriAlignH = from.OriAlignH; });
  ComponentRegistry::Register<TabGroup>("TabGroup")
      .Field("btnItem", &TabGroup::btnItem)
      .Field("btnRoot", &TabGroup::btnRoot)
      .Field("curChooseIndex", &TabGroup::curChooseIndex);
  RegisterCircularViews();
  ComponentRegistry::Register<ScratchCardUI>("ScratchCardUI")
      .Field("backgroundTexture", &ScratchCardUI::backgroundTexture)
      .Field("scratchTexture", &ScratchCardUI::scratchTexture)
      .Field("scratchThreshold", &ScratchCardUI::scratchThreshold)
      .Field("brushSize", &ScratchCardUI::brushSize)
      .Field("erasureRatio", &ScratchCardUI::erasureRatio)
      .Field("updateInterval", &ScratchCardUI::updateInterval);
  ComponentRegistry::Register<ScrollRectDragTransmit>("ScrollRectDragTransmit")
      .Field("parentScrollRect", &ScrollRectDragTransmit::parentScrollRect)
      .Field("isHorizontal", &ScrollRectDragTransmit::isHorizontal);
  // This type and the two after it have no authored settings; they are registered just to be
  // available by name.
  ComponentRegistry::Register<ClickThrough>("ClickThrough");
  ComponentRegistry::Register<MouseSimulator>("MouseSimulator");
  ComponentRegistry::Register<InputSimulator>("InputSimulator");
  ComponentRegistry::Register<NotClickCheck>("NotClickCheck").Field("IncludeGos", &NotClickCheck::IncludeGos);
  RegisterSmallWidgets();
}

}  // namespace ui
