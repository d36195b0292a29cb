// The game's buttons: ButtonEx (click event, grey mode, clipboard, UI
// builders) and ButtonLongPress (press handlers and timing fields; its
// events are handles of the platform's "UIEvent"). A script assigning an
// event replaces its listeners with the other event's (null clears them).
#include "platform/engine/ui/event_data.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/ui_event_ref.h"
#include "ui/buttons/button_ex.h"
#include "ui/buttons/button_long_press.h"

namespace binding::widgets {

namespace {

using platform::EventOf;
using platform::SetEventOf;

// Handlers called by a script: a missing event record counts as an empty one.
void ExPointerClick(ButtonEx& b, engine::PointerEvent* e) {
  // The handler needs a reference, so a null event is replaced by this local record, which lives
  // only until the call returns.
  engine::PointerEvent plain;
  b.OnPointerClick(e ? *e : plain);
}
void ExSubmit(ButtonEx& b, engine::BaseEventData* e) {
  // Both arms of the conditional are lvalues of one type, so a given record is passed on itself
  // and not as a copy.
  engine::BaseEventData plain;
  b.OnSubmit(e ? *e : plain);
}
// The handler is a template argument, so each instantiation is a separate function whose address
// can be bound.
template <void (ButtonLongPress::*Handler)(engine::PointerEvent&)>
void Pointer(ButtonLongPress& b, engine::PointerEvent* e) {
  engine::PointerEvent plain;
  (b.*Handler)(e ? *e : plain);
}

// Names one overload, so the table can take an unambiguous address: a name and a size lead here, a
// name and two floats to the wrapper below.
engine::SceneObject* RootBySize(const std::string& name, engine::Vector2 size) {
  return ButtonEx::CreateUIElementRoot(name, size);
}
engine::SceneObject* RootByWidth(const std::string& name, float w, float h) {
  return ButtonEx::CreateUIElementRoot(name, w, h);
}

// Shortens the accessor spelling in the table; E accepts only UIEvent<> members, so another event
// type fails to compile.
template <engine::UIEvent<> ButtonLongPress::*E>
constexpr auto kGet = &EventOf<ButtonLongPress, ButtonLongPress, E>;
template <engine::UIEvent<> ButtonLongPress::*E>
constexpr auto kSet = &SetEventOf<ButtonLongPress, ButtonLongPress, E>;

}  // namespace

BindingTable ButtonExTable() {
  using B = ButtonEx;
  // ExPointerClick and ExSubmit are free functions bound as methods: their first parameter becomes
  // the receiver, so scripts pass just the event record. The two CreateUIElementRoot entries share
  // one script name and differ in argument count, two against three.
  return Class<B>("ButtonEx")
      .Base<engine::Selectable>()
      .NoCtor()
      .Method<&ExPointerClick>("OnPointerClick")
      .Method<&ExSubmit>("OnSubmit")
      .Static<&B::CopyString>("CopyString")
      .Static<&RootBySize>("CreateUIElementRoot")
      .Static<&RootByWidth>("CreateUIElementRoot")
      .Static<&B::CreateUIObject>("CreateUIObject")
      .Static<&B::SetParentAndAlign>("SetParentAndAlign")
      .Static<&B::SetLayerRecursively>("SetLayerRecursively")
      .Static<&B::SetDefaultTextValues>("SetDefaultTextValues")
      .Static<&B::CreateUIText>("CreateUIText")
      .Static<&B::GetOrCreateCanvasGameObject>("GetOrCreateCanvasGameObject")
      .Static<&B::CreateNewUI>("CreateNewUI")
      .Static<&B::CreateEventSystem>("CreateEventSystem")
      .Property<&EventOf<B, B, &B::m_OnClick>, &SetEventOf<B, B, &B::m_OnClick>>("onClick")
      .Property<&B::IsImageGray, &B::SetIsImageGray>("IsImageGray")
      .Field<&B::onImageGrayChange>("onImageGrayChange")
      .Build();
}

// Handlers routed through Pointer accept a null event record; the ones bound directly take their
// parameters as declared.
BindingTable ButtonLongPressTable() {
  using L = ButtonLongPress;
  // IsPress is given a getter and no setter, while the timing values and IsDoubleClick are fields.
  // Each event names its member twice, once to read and once to assign; the two must match, or an
  // assignment would change a different event from the one read.
  return Class<L>("ButtonLongPress")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&Pointer<&L::OnPointerDown>>("OnPointerDown")
      .Method<&Pointer<&L::OnPointerUp>>("OnPointerUp")
      .Method<&L::OnPointerExit>("OnPointerExit")
      .Method<&L::OnPointerClick>("OnPointerClick")
      .Method<&L::StopPress>("StopPress")
      .Method<&L::EndPress>("EndPress")
      .Method<&Pointer<&L::OnBeginDrag>>("OnBeginDrag")
      .Property<&L::IsPress>("IsPress")
      .Field<&L::pressDurationTime>("pressDurationTime")
      .Field<&L::pressIntervalTime>("pressIntervalTime")
      .Field<&L::responseOnceByPress>("responseOnceByPress")
      .Field<&L::doubleClickIntervalTime>("doubleClickIntervalTime")
      .Field<&L::IsDoubleClick>("IsDoubleClick")
      .Property<kGet<&L::onDoubleClick>, kSet<&L::onDoubleClick>>("onDoubleClick")
      .Property<kGet<&L::onPress>, kSet<&L::onPress>>("onPress")
      .Property<kGet<&L::onPressStart>, kSet<&L::onPressStart>>("onPressStart")
      .Property<kGet<&L::onPressEnd>, kSet<&L::onPressEnd>>("onPressEnd")
      .Property<kGet<&L::onClick>, kSet<&L::onClick>>("onClick")
      .Build();
}

}  // namespace binding::widgets
