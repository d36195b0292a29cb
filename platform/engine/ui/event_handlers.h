/*
 * Ties each event kind to a one-method interface that a component inherits beside its Component
 * base; the dispatcher discovers it by dynamic_cast, so nothing has to be registered. Pointer and
 * drag kinds hand over a PointerEvent, the selection, move, submit and cancel kinds a
 * BaseEventData. The event comes by reference, so what one handler changes in it the next one
 * sees.
 */
#pragma once
// UI event kinds and the handler interfaces a component implements to get them.
#include "platform/engine/ui/event_data.h"

namespace engine {

// Numbered in this order from 0 (pointer down is 2, pointer up 3).
enum class EventTriggerType {
  // Values are implicit: inserting a kind shifts all later ones. This row is 0 to 4, the next
  // starts with Drag at 5, and the last runs from 12 to Cancel at 16.
  PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
  Drag, Drop, Scroll, UpdateSelected, Select, Deselect, Move,
  InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel,
};
// One more than the last value (Cancel, 16); it has to be raised by hand when a kind is added.
inline constexpr int kEventTriggerTypeCount = 17;

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEvent& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEvent& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEvent& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEvent& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEvent& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEvent& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEvent& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEvent& e) = 0; };
class IUpdateSelectedHandler { public: virtual ~IUpdateSelectedHandler() = default; virtual void OnUpdateSelected(BaseEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
class IMoveHandler { public: virtual ~IMoveHandler() = default; virtual void OnMove(BaseEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEvent& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEvent& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEvent& e) = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
class ICancelHandler { public: virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData& e) = 0; };

// Handles every kind (the event trigger, script forwarders).
class IAnyEventHandler {
 public:
  virtual ~IAnyEventHandler() = default;
  // The data is a PointerEvent for pointer kinds, so cast it after looking at the type. A
  // component that also implements the specific interface gets both calls, this one first.
  virtual void OnAnyEvent(EventTriggerType type, BaseEventData& e) = 0;
};

}  // namespace engine
