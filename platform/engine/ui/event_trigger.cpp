#include "platform/engine/ui/event_trigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type, std::function<void(BaseEventData&)> callback) {
  Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(callback));
  triggers.push_back(std::move(entry));
  return triggers.back();
}

void EventTrigger::OnAnyEvent(EventTriggerType type, BaseEventData& e) {
  // Callbacks may add entries; walk by index over the entries present now.
  const size_t count = triggers.size();
  for (size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    auto callbacks = triggers[i].callback;
    callbacks.Invoke(e);
  }
}

}  // namespace engine
