/*
 * Finds the collider under the pointer and turns button edges into listener calls. The collider a
 * press began on is kept in one shared handle until the release, which may come many frames later.
 * Since it is a handle, a collider destroyed in between reads as null and gets no release.
 */
#include "platform/engine/physics/collider_mouse.h"

#include <cmath>

#include "platform/engine/input/input.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/contact_listeners.h"
#include "platform/engine/physics/listener_dispatch.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

Ref<Component>& Pressed() {
  static auto* pressed = new Ref<Component>();
  return *pressed;
}

void Deliver(Component* collider, void (IColliderMouseListener::*event)()) {
  detail::DeliverTo<IColliderMouseListener>(collider->GetSceneObject(),
                                            [&](IColliderMouseListener& l) { (l.*event)(); });
}

}  // namespace

Component* ColliderMouse::ColliderAt(Vector2 screen) {
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(Vector3(screen));
  Component* best = nullptr;
  float bestDistance = kInfinity;
  if (auto hit = Physics::Raycast(ray)) {
    // The 3D hit sets the distance to beat. With a box hit at 8, a 2D collider whose plane is
    // crossed at 10 is skipped; on a tie the 3D box wins.
    best = hit->collider;
    bestDistance = hit->distance;
  }
  // A ray almost parallel to the x-y plane would make the division below blow up.
  if (std::fabs(ray.direction.z) > 1e-6f) {
    for (Collider2D* c : Collider2D::Active()) {
      const float t = (c->GetTransform()->Position().z - ray.origin.z) / ray.direction.z;
      if (t < 0 || t >= bestDistance) continue;
      if (c->OverlapPoint(ray.GetPoint(t).XY())) {
        best = c;
        bestDistance = t;
      }
    }
  }
  return best;
}

namespace detail {

void DispatchColliderMouse() {
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  Component* under = ColliderMouse::ColliderAt(Input::MousePosition());
  // Press is handled before release, so a click that begins and ends within one frame still gets
  // both.
  if (down) {
    Pressed() = under;
    if (under) Deliver(under, &IColliderMouseListener::OnMouseDown);
  }
  if (up) {
    Component* pressed = Pressed().Get();
    // Cleared before any listener runs, so the press is already over when they do.
    Pressed().Reset();
    if (!pressed) return;
    Deliver(pressed, &IColliderMouseListener::OnMouseUp);
    if (pressed == under) Deliver(pressed, &IColliderMouseListener::OnMouseUpAsButton);
  }
}

void ResetColliderMouse() { Pressed().Reset(); }

}  // namespace detail
}  // namespace engine
