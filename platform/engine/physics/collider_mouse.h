#pragma once
// Mouse presses on colliders. At the start of each frame (after the input
// latch, see input.h) a press of mouse button 0 goes to the collider under
// the pointer as seen by the main camera: the nearest of the 3D boxes hit by
// the camera's ray through the pointer and the 2D colliders containing the
// point where that ray crosses each collider's z plane. Its object's
// IColliderMouseListener components get OnMouseDown. The release sends
// OnMouseUp to that same object, and OnMouseUpAsButton as well when the
// pointer is over the same collider again. Without a main camera nothing is
// pressed.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class ColliderMouse {
 public:
  // The collider under a screen point through the main camera, or nullptr.
  static Component* ColliderAt(Vector2 screen);
};

namespace detail {
void DispatchColliderMouse();
void ResetColliderMouse();
}  // namespace detail

}  // namespace engine
