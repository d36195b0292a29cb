#pragma once
// The event-trigger component: a list of entries, each an event kind and the
// callbacks to run for it. Every entry of the kind runs, in the order added.
// It counts as a handler of every kind (so it stops a search up the parents).
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

class EventTrigger : public Component, public IAnyEventHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<BaseEventData&> callback;
  };

  EventTrigger() : Component(StepMask::None) {}

  std::vector<Entry> triggers;

  // Appends a new entry for the kind holding one callback.
  Entry& AddEntry(EventTriggerType type, std::function<void(BaseEventData&)> callback);
  void OnAnyEvent(EventTriggerType type, BaseEventData& e) override;
};

}  // namespace engine
