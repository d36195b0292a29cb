/*
 * Carries a screen point onto the plane of a rectangle, then into its local space, then tests it
 * against the rectangle; each step builds on the one before. The output pointers may be null and
 * are written only on success.
 */
#include "platform/engine/ui/rect_utility.h"

#include <cmath>

#include "platform/engine/render/camera.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {

bool RectUtility::ScreenPointToWorldPointInRectangle(const UIRect* rect, Vector2 screen, const Camera* camera,
                                                     Vector3* world) {
  if (!rect) return false;
  const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screen)) : Ray({screen.x, screen.y, 0}, Vector3::Forward());
  const Vector3 normal = rect->Rotation() * Vector3::Forward();
  const float denom = Vector3::Dot(ray.direction, normal);
  // Nearly parallel counts as parallel, which keeps the division below from giving huge or
  // infinite distances.
  if (std::fabs(denom) < 1e-6f) return false;
  // A negative t is accepted, so a plane behind the ray's origin still yields a point.
  const float t = Vector3::Dot(rect->Position() - ray.origin, normal) / denom;
  if (world) *world = ray.GetPoint(t);
  return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const UIRect* rect, Vector2 screen, const Camera* camera,
                                                     Vector2* local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, &world)) return false;
  if (local) *local = rect->InverseTransformPoint(world).XY();
  return true;
}

bool RectUtility::RectangleContainsScreenPoint(const UIRect* rect, Vector2 screen, const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, &local) && rect->GetRect().Contains(local);
}

Vector2 RectUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

}  // namespace engine
