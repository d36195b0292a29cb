/*
 * Converts points between world, viewport and pixel space, and keeps the list of enabled cameras.
 * World conversions go through camera-local space using the transform's position and rotation;
 * screen conversions chain through the viewport ones. PixelRect supplies both the pixel mapping
 * and the aspect, so a target texture changes the projection as well. OnEnable and OnDisable
 * maintain the list that AllCameras sorts and Main searches.
 */
#include "platform/engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/painter.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

// Cameras in the order they were enabled; sorted by depth when read.
std::vector<Camera*>& Registry() {
  // Allocated once and not freed, so cameras disabled during program exit still find a live list.
  // The pointers don't own the cameras.
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

constexpr float kMinDepth = 1e-6f;

float SafeDepth(float z) { return std::fabs(z) < kMinDepth ? (z < 0 ? -kMinDepth : kMinDepth) : z; }

}  // namespace

void Camera::SetTargetTexture(RenderTexture* texture) {
  targetTexture_ = texture;
  if (texture) texture->Create();
}

Rect Camera::PixelRect() const {
  const RenderTexture* target = TargetTexture();
  // On an 800 x 600 target, a rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
  const Vector2 s = target ? target->Size() : Screen::Size();
  return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::Aspect() const {
  const Rect p = PixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = GetTransform();
  const Vector3 local = t->Rotation().Inverse() * (world - t->Position());
  const float aspect = Aspect();
  if (orthographic) {
    const float h = 2 * orthographicSize;
    return {local.x / (h * aspect) + 0.5f, local.y / h + 0.5f, local.z};
  }
  const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  // The clamped depth is used just for dividing; the returned z is the real one, negative behind
  // the camera. With a 90 degree field and aspect 1, local (5, 0, 10) gives x = 5 / 10 * 0.5 + 0.5
  // = 0.75.
  const float z = SafeDepth(local.z);
  return {local.x / (z * tanHalf * aspect) * 0.5f + 0.5f, local.y / (z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Transform* t = GetTransform();
  const float aspect = Aspect();
  Vector3 local;
  if (orthographic) {
    const float h = 2 * orthographicSize;
    local = {(v.x - 0.5f) * h * aspect, (v.y - 0.5f) * h, v.z};
  } else {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    // Undoes the perspective divide by multiplying by depth: 0.75 at depth 10 with the same camera
    // gives 0.25 * 2 * 10 = 5.
    local = {(v.x - 0.5f) * 2 * tanHalf * aspect * v.z, (v.y - 0.5f) * 2 * tanHalf * v.z, v.z};
  }
  return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect p = PixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect p = PixelRect();
  return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Transform* t = GetTransform();
  const Vector3 start = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(start, t->Forward());
  // The offset from the camera is not unit length; the Ray constructor normalises it.
  return Ray(start, start - t->Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() { Painter::RenderCamera(*this); }

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() { std::erase(Registry(), this); }

std::vector<Camera*> Camera::AllCameras() {
  // Sorting a copy leaves the enable order intact, and the stable sort uses it to break depth
  // ties. Depth is read on each call, so changes to it need no re-registration.
  std::vector<Camera*> out = Registry();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::Main() {
  for (Camera* c : AllCameras()) {
    if (c->GetSceneObject()->CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

}  // namespace engine
