// QuorvExtention: event-trigger entries and the hand-over of pointer events
// from a covering UI element to what lies under it.
#include <vector>

#include "platform/engine/transform.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"

using engine::EventTriggerType;
using engine::PointerEvent;
using engine::SceneObject;
using extensions::Require;

namespace {

// Both calls start empty, so they are tested before use: invoking an empty std::function throws.
QuorvExtention::LongPressHooks& Hooks() {
  static QuorvExtention::LongPressHooks hooks;
  return hooks;
}

PointerEvent& RequireData(PointerEvent* eventData) {
  if (!eventData) throw runtime::NullReferenceError("the pointer event data is null");
  return *eventData;
}

// The first object under the pointer that is not the covering element and
// not a drag transmitter; null when there is none.
SceneObject* FindTarget(const PointerEvent& data) {
  const engine::EventSystem* system = Require(engine::EventSystem::Current(), "current event system");
  std::vector<engine::RaycastResult> hits;
  system->RaycastAll(data, hits);
  // May be null when the event has no current raycast object; the loop drops null hits first, so
  // then nothing is excluded as covering.
  const SceneObject* covering = data.pointerCurrentRaycast.object.Get();
  for (const engine::RaycastResult& hit : hits) {
    SceneObject* object = hit.object.Get();
    if (!object || object == covering) continue;
    // Matches part of the name, so an instance called "UIDragToSceneDragTransmit(Clone)" is passed
    // over too.
    if (object->Name().find(QuorvExtention::kDragTransmitName) != std::string::npos) continue;
    return object;
  }
  return nullptr;
}

// The event data is checked before the event system, so null data raises its own error even when
// no system is current.
void Pass(PointerEvent* eventData, EventTriggerType type) {
  PointerEvent& data = RequireData(eventData);
  if (SceneObject* target = FindTarget(data)) engine::EventDispatch::Run(target, type, data);
}

}  // namespace

void QuorvExtention::AddEventTrigger(SceneObject* go, EventTriggerType eventType,
                                     std::function<void(engine::BaseEventData&)> callback) {
  Require(go, "scene object");
  engine::EventTrigger* trigger = go->Get<engine::EventTrigger>();
  // An existing trigger is reused, so adding the same event type twice leaves two entries.
  if (!trigger) trigger = go->Add<engine::EventTrigger>();
  trigger->AddEntry(eventType, std::move(callback));
}

void QuorvExtention::PassClickEvent(PointerEvent* eventData) { Pass(eventData, EventTriggerType::PointerClick); }
void QuorvExtention::PassPointerDownEvent(PointerEvent* eventData) {
  Pass(eventData, EventTriggerType::PointerDown);
}
void QuorvExtention::PassPointerUpEvent(PointerEvent* eventData) { Pass(eventData, EventTriggerType::PointerUp); }
void QuorvExtention::PassPointerExitEvent(PointerEvent* eventData) {
  Pass(eventData, EventTriggerType::PointerExit);
}
void QuorvExtention::PassEndDragEvent(PointerEvent* eventData) { Pass(eventData, EventTriggerType::EndDrag); }

// Presses end before the target is looked up, so they end even when nothing lies under the pointer
// or FindTarget raises for a missing event system.
void QuorvExtention::PassBeginDragEvent(PointerEvent* eventData) {
  PointerEvent& data = RequireData(eventData);
  const LongPressHooks& hooks = Hooks();
  // A drag that starts on a long-press button's neighbourhood ends their presses.
  if (SceneObject* dragged = data.pointerDrag.Get()) {
    engine::Transform* parent = dragged->Transform()->Parent();
    // A dragged object without a parent has no surroundings to search, so no presses end at this
    // step.
    if (parent && hooks.endPressesUnder) hooks.endPressesUnder(parent->GetSceneObject());
  }
  SceneObject* target = FindTarget(data);
  if (!target) return;
  // A true result means that the target had a long-press button, and the event stops here. With
  // false, or no hook installed, the target gets the begin-drag event.
  if (hooks.endPressOn && hooks.endPressOn(target)) return;
  engine::EventDispatch::Run(target, EventTriggerType::BeginDrag, data);
}

// Replaces both calls together: a field left empty in hooks switches that step off, and a default
// LongPressHooks switches off both.
void QuorvExtention::SetLongPressHooks(LongPressHooks hooks) { Hooks() = std::move(hooks); }
