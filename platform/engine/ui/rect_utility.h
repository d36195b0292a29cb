#pragma once
// Conversions between screen points and UI rectangles.
//
// With a camera, the screen point's ray (Camera::ScreenPointToRay) is crossed
// with the plane of the rectangle; with no camera (overlay), the screen point
// (x, y) is taken as the world point (x, y) and moved along the world z axis
// onto that plane. The conversion fails when the ray runs parallel to the plane.
#include "platform/engine/math.h"

namespace engine {

class Camera;
class UIRect;

class RectUtility {
 public:
  // The screen point in the rectangle's local space (pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const UIRect* rect, Vector2 screen, const Camera* camera,
                                                 Vector2* local);
  static bool ScreenPointToWorldPointInRectangle(const UIRect* rect, Vector2 screen, const Camera* camera,
                                                 Vector3* world);
  // Half-open, as Rect::Contains.
  static bool RectangleContainsScreenPoint(const UIRect* rect, Vector2 screen, const Camera* camera);
  // Without a camera: the world point's x and y.
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
