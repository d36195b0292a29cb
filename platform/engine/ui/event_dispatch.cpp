/*
 * Delivers one UI event to the components of a scene object, asking by dynamic_cast which handler
 * interfaces each one implements. Run gathers the able components, then invokes them in turn;
 * CanHandle and FindHandler apply the same test to pick a target, and RunUp joins search and
 * delivery. Handles and Invoke are parallel switches over the kinds, so a new kind needs a case in
 * both, and one in IsPointerKind if it carries plain data.
 */
#include "platform/engine/ui/event_dispatch.h"

#include <exception>
#include <vector>

#include "platform/engine/engine_log.h"

namespace engine {
namespace {

using T = EventTriggerType;

// D is deduced from both the data and the method, so pairing a pointer handler with plain event
// data does not compile. Returns false when the component lacks the interface.
template <class H, class D>
bool Call(Component* c, D& data, void (H::*method)(D&)) {
  auto* h = dynamic_cast<H*>(c);
  if (!h) return false;
  (h->*method)(data);
  return true;
}

template <class H>
bool Has(const Component* c) {
  return dynamic_cast<const H*>(c) != nullptr;
}

bool Handles(const Component* c, T type) {
  // A catch-all handler makes its component, and so its object, able to handle each kind;
  // FindHandler will stop there.
  if (Has<IAnyEventHandler>(c)) return true;
  switch (type) {
    case T::PointerEnter: return Has<IPointerEnterHandler>(c);
    case T::PointerExit: return Has<IPointerExitHandler>(c);
    case T::PointerDown: return Has<IPointerDownHandler>(c);
    case T::PointerUp: return Has<IPointerUpHandler>(c);
    case T::PointerClick: return Has<IPointerClickHandler>(c);
    case T::Drag: return Has<IDragHandler>(c);
    case T::Drop: return Has<IDropHandler>(c);
    case T::Scroll: return Has<IScrollHandler>(c);
    case T::UpdateSelected: return Has<IUpdateSelectedHandler>(c);
    case T::Select: return Has<ISelectHandler>(c);
    case T::Deselect: return Has<IDeselectHandler>(c);
    case T::Move: return Has<IMoveHandler>(c);
    case T::InitializePotentialDrag: return Has<IInitializePotentialDragHandler>(c);
    case T::BeginDrag: return Has<IBeginDragHandler>(c);
    case T::EndDrag: return Has<IEndDragHandler>(c);
    case T::Submit: return Has<ISubmitHandler>(c);
    case T::Cancel: return Has<ICancelHandler>(c);
  }
  return false;
}

bool Invoke(Component* c, T type, BaseEventData& base) {
  bool ran = false;
  if (auto* any = dynamic_cast<IAnyEventHandler*>(c)) {
    any->OnAnyEvent(type, base);
    ran = true;
  }
  // Null for plain event data. The pointer cases below dereference it unchecked, relying on Run
  // having refused such data for pointer kinds.
  auto* p = dynamic_cast<PointerEvent*>(&base);
  switch (type) {
    // Call stands left of the || so that the specific handler still runs after a catch-all one on
    // the same component has.
    case T::PointerEnter: return Call(c, *p, &IPointerEnterHandler::OnPointerEnter) || ran;
    case T::PointerExit: return Call(c, *p, &IPointerExitHandler::OnPointerExit) || ran;
    case T::PointerDown: return Call(c, *p, &IPointerDownHandler::OnPointerDown) || ran;
    case T::PointerUp: return Call(c, *p, &IPointerUpHandler::OnPointerUp) || ran;
    case T::PointerClick: return Call(c, *p, &IPointerClickHandler::OnPointerClick) || ran;
    case T::Drag: return Call(c, *p, &IDragHandler::OnDrag) || ran;
    case T::Drop: return Call(c, *p, &IDropHandler::OnDrop) || ran;
    case T::Scroll: return Call(c, *p, &IScrollHandler::OnScroll) || ran;
    case T::InitializePotentialDrag:
      return Call(c, *p, &IInitializePotentialDragHandler::OnInitializePotentialDrag) || ran;
    case T::BeginDrag: return Call(c, *p, &IBeginDragHandler::OnBeginDrag) || ran;
    case T::EndDrag: return Call(c, *p, &IEndDragHandler::OnEndDrag) || ran;
    case T::UpdateSelected: return Call(c, base, &IUpdateSelectedHandler::OnUpdateSelected) || ran;
    case T::Select: return Call(c, base, &ISelectHandler::OnSelect) || ran;
    case T::Deselect: return Call(c, base, &IDeselectHandler::OnDeselect) || ran;
    case T::Move: return Call(c, base, &IMoveHandler::OnMove) || ran;
    case T::Submit: return Call(c, base, &ISubmitHandler::OnSubmit) || ran;
    case T::Cancel: return Call(c, base, &ICancelHandler::OnCancel) || ran;
  }
  return ran;
}

}  // namespace

bool EventDispatch::IsPointerKind(EventTriggerType type) {
  switch (type) {
    case T::UpdateSelected:
    case T::Select:
    case T::Deselect:
    case T::Move:
    case T::Submit:
    case T::Cancel:
      return false;
    // A kind not listed above counts as a pointer kind and is refused without PointerEvent.
    default:
      return true;
  }
}

bool EventDispatch::CanHandle(const SceneObject* target, EventTriggerType type) {
  if (!target || target->IsDestroyed()) return false;
  for (Component* c : target->Components()) {
    if (c->IsActiveAndEnabled() && Handles(c, type)) return true;
  }
  return false;
}

bool EventDispatch::Run(SceneObject* target, EventTriggerType type, BaseEventData& data) {
  if (!target || target->IsDestroyed()) return false;
  if (IsPointerKind(type) && !dynamic_cast<PointerEvent*>(&data)) {
    EngineLog::Error("UI event " + std::to_string(static_cast<int>(type)) + " needs pointer event data");
    return false;
  }
  // Collected as Refs before anything runs, because a handler may add, remove or destroy
  // components of this object. One added meanwhile does not get this event.
  std::vector<Ref<Component>> handlers;
  for (Component* c : target->Components()) {
    if (c->IsActiveAndEnabled() && Handles(c, type)) handlers.emplace_back(c);
  }
  bool ran = false;
  for (const auto& ref : handlers) {
    Component* c = ref.Get();
    // An earlier handler may have destroyed or disabled this one since it was collected.
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      // Invoke comes first, or the || would skip the remaining handlers after the first success.
      // Used() is not consulted, so using the event stops nobody here.
      ran = Invoke(c, type, data) || ran;
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
      // A handler that threw still counts as having run, so RunUp reports the object as the one
      // that handled the event.
      ran = true;
    }
  }
  return ran;
}

SceneObject* EventDispatch::FindHandler(SceneObject* start, EventTriggerType type) {
  for (SceneObject* o = start; o; o = o->Parent()) {
    if (CanHandle(o, type)) return o;
  }
  return nullptr;
}

// Delivers to the nearest able object only. If nothing runs there after all, the result is null
// and the search does not go on to higher parents.
SceneObject* EventDispatch::RunUp(SceneObject* start, EventTriggerType type, BaseEventData& data) {
  SceneObject* target = FindHandler(start, type);
  return target && Run(target, type, data) ? target : nullptr;
}

}  // namespace engine
