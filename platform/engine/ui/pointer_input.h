#pragma once
// The input module: injected pointer events (the stand-in for the mouse and
// the touch screen) turned into UI events through the current event system.
//
// A pointer is named by its id (see event_data.h: mouse buttons negative,
// touches 0, 1, ...). Inject() sets the engine input at once (mouse position
// and buttons; touch 0 drives mouse button 0 while simulate-mouse-with-
// touches is on) and queues the event; the queue is dispatched at the start
// of the next frame, after the input latch, one event at a time in order.
// Without a current event system the UI gets nothing.
//
// Dispatch of one event at a screen position (the first UI raycast hit is
// the object under the pointer):
//   down   the selection is cleared unless the object's select handler is
//          the selected object; PointerDown goes to the first down handler
//          from the object up its ancestors; the press target is that
//          object, or else the first click handler. Click count: one more
//          when the same target is pressed again within 0.3 s (unscaled),
//          else 1. The first drag handler becomes the drag target and gets
//          InitializePotentialDrag.
//   up     PointerUp to the press target; PointerClick to it when the
//          object's first click handler is the press target and the press is
//          still eligible for a click; otherwise Drop up the object's
//          ancestors when dragging. EndDrag to the drag target when dragging.
//   move   (and after down and up) hover: PointerExit to the objects left,
//          from the old hover target up to the first ancestor shared with the
//          new one, then PointerEnter from the new target up to that ancestor.
//          While pressed, past kDragThreshold pixels from the press position
//          BeginDrag goes to the drag target; a drag whose target is not the
//          press target sends PointerUp to the press target and cancels the
//          click; then Drag to the drag target on every move.
//   A touch enters on down and exits everything on up. The mouse's hover is
//   tracked on its left-button record.
// Submit() sends Submit to the selected object (also a key "Submit" or
// "Return" going down in the engine input).
#include <map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui/event_data.h"
#include "platform/engine/ui/event_handlers.h"

namespace engine {

enum class PointerAction { Down, Up, Move };

struct PointerInjection {
  int pointerId = kMouseLeftId;
  PointerAction action = PointerAction::Move;
  Vector2 position;
};

class PointerInput {
 public:
  static constexpr float kDragThreshold = 10;
  static constexpr float kClickInterval = 0.3f;

  static void Inject(const PointerInjection& event);
  static void Down(int pointerId, Vector2 position) { Inject({pointerId, PointerAction::Down, position}); }
  static void Up(int pointerId, Vector2 position) { Inject({pointerId, PointerAction::Up, position}); }
  static void Move(int pointerId, Vector2 position) { Inject({pointerId, PointerAction::Move, position}); }
  // Sends Submit to the selected object of the current event system now.
  static void Submit();

  // The pointer's record (null when the id was never seen).
  static const PointerEvent* Pointer(int pointerId);
  // Whether the pointer is over an object that a UI raycaster hits.
  static bool IsPointerOverObject(int pointerId = kMouseLeftId);

  // Dispatches the queue now (done once per frame by the module's hook).
  static void Dispatch();
  // Installs the per-frame dispatch (Inject does it; key-only sources call it).
  static void EnsureInstalled();
};

}  // namespace engine
