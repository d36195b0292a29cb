#pragma once
// Event data handed to UI event handlers.
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace engine {

class Graphic;
class Camera;

// One thing under the pointer, as the UI raycast found it.
struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  Ref<Camera> camera;     // the camera it was seen through (null: overlay)
  float distance = 0;     // from the camera (0 for overlay canvases)
  int sortingOrder = 0;   // of its canvas
  int depth = 0;          // draw order within its canvas; higher is in front
  int index = 0;          // place in the hit list
  Vector2 screenPosition;

  bool IsValid() const { return object.Get() != nullptr; }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool Used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

enum class PointerButton { Left, Right, Middle };

// Pointer ids: the mouse's buttons are negative (left -1, right -2, middle
// -3), touches count from 0.
inline constexpr int kMouseLeftId = -1;
inline constexpr int kMouseRightId = -2;
inline constexpr int kMouseMiddleId = -3;

class PointerEvent : public BaseEventData {
 public:
  int pointerId = kMouseLeftId;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  PointerButton button = PointerButton::Left;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  Vector2 scrollDelta;

  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace engine
