#pragma once
// Running UI event handlers.
//
// Run() calls the handler of one kind on every active, enabled component of
// the target object that has it (in the order added), and on nothing else: the
// event is not passed up to parents. Pointer kinds need PointerEvent;
// other data is logged and refused. An exception from a handler is logged and
// the other handlers still run.
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_handlers.h"

namespace engine {

class EventDispatch {
 public:
  // True when at least one handler ran.
  static bool Run(SceneObject* target, EventTriggerType type, BaseEventData& data);
  static bool CanHandle(const SceneObject* target, EventTriggerType type);
  // The first object, from start up through its parents, that can handle the kind.
  static SceneObject* FindHandler(SceneObject* start, EventTriggerType type);
  // Runs the kind on FindHandler(start); returns the object that handled it.
  static SceneObject* RunUp(SceneObject* start, EventTriggerType type, BaseEventData& data);
  static bool IsPointerKind(EventTriggerType type);
};

}  // namespace engine
