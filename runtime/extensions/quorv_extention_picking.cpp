// QuorvExtention: picking by ray, points into UI rectangles, barrier sampling.
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_extention.h"

using engine::Camera;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;
using extensions::Require;

namespace {

// Casts rays into the 3D scene, converts world or screen points into the local space of a UI
// rectangle, and tests straight 2D moves against the barrier layer. GetWorldPosByScenePos builds a
// ray from a screen point and leaves the rest to Raycast. The rectangle conversions meet in
// ScreenToLocal, with WorldToRectPos first projecting through the scene camera. SamplePosition and
// CheckMove share BarrierHit, so both judge a move by the same ray.
constexpr float kNoDirection = 0.00001f;

// A null UI camera stands for an overlay canvas; a destroyed one is an error.
const Camera* UICameraOrOverlay(Camera* camera) {
  return camera ? Require(camera, "UI camera") : nullptr;
}

Vector2 ScreenToLocal(Vector2 screen, Camera* UICamera, UIRect* parentRectTrans) {
  const Camera* camera = UICameraOrOverlay(UICamera);
  Vector2 local;
  if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(Require(parentRectTrans, "UI rectangle"), screen,
                                                               camera, &local)) {
    // A failed conversion gives (0, 0), which looks the same to the caller as a point on the
    // rectangle's local origin.
    return Vector2::Zero();
  }
  return local;
}

std::optional<engine::RaycastHit2D> BarrierHit(Vector2 start, Vector2 to, float sample) {
  const float d = Vector2::Distance(start, to);
  // At or below kNoDirection the points count as one, which avoids dividing by a distance near
  // zero.
  const Vector2 direction = d > kNoDirection ? (to - start) / d : Vector2::Zero();
  const uint32_t mask = engine::LayerNames::Mask({QuorvExtention::kBarrierLayer});
  // The ray runs past the target by sample, so a barrier just behind it counts too: from (0, 0) to
  // (3, 0) with sample 0.5 it is 3.5 long.
  return engine::Physics2D::Raycast(start, direction, d + sample, mask);
}

}  // namespace

void QuorvExtention::Raycast(const engine::Ray& ray, int32_t layerMark, float dis, float& outX, float& outY,
                             float& outZ, bool& IsHit, SceneObject*& obj) {
  // Cleared before the cast, so a miss leaves zeros, false and a null object.
  outX = outY = outZ = 0;
  IsHit = false;
  obj = nullptr;
  // The cast keeps the bit pattern, so a layerMark of -1 sets all 32 mask bits.
  const auto hit = engine::Physics::Raycast(ray, dis, static_cast<uint32_t>(layerMark));
  if (!hit) return;
  IsHit = true;
  obj = hit->collider->GetSceneObject();
  outX = hit->point.x;
  outY = hit->point.y;
  outZ = hit->point.z;
}

void QuorvExtention::GetWorldPosByScenePos(Camera* camera, float x, float y, int32_t layerMark, float dis,
                                           float& outX, float& outY, float& outZ, bool& IsHit, SceneObject*& obj) {
  // Raycast clears these as well, but Require can raise before it is entered, and the outs must be
  // neutral by then.
  outX = outY = outZ = 0;
  IsHit = false;
  obj = nullptr;
  Raycast(Require(camera, "camera")->ScreenPointToRay({x, y, 0}), layerMark, dis, outX, outY, outZ, IsHit, obj);
}

Vector2 QuorvExtention::WorldToRectPos(Camera* sceneCamera, Vector3 worldPos, Camera* UICamera,
                                       UIRect* parentRectTrans) {
  // Depth is dropped here; only the screen x and y go on to the rectangle.
  const Vector2 screen = Require(sceneCamera, "scene camera")->WorldToScreenPoint(worldPos).XY();
  return ScreenToLocal(screen, UICamera, parentRectTrans);
}

void QuorvExtention::WorldToRectPos(Camera* sceneCamera, Camera* UICamera, UIRect* parentRectTrans, float wldX,
                                    float wldY, float wldZ, float& screenPosX, float& screenPosY) {
  const Vector2 local = WorldToRectPos(sceneCamera, {wldX, wldY, wldZ}, UICamera, parentRectTrans);
  screenPosX = local.x;
  screenPosY = local.y;
}

// The scene camera is never read, so it may be null.
void QuorvExtention::ScreenToRectPos(Camera* /*sceneCamera*/, float screenPosX, float screenPosY, Camera* UICamera,
                                     UIRect* parentRectTrans, float& x, float& y) {
  const Vector2 local = ScreenToLocal({screenPosX, screenPosY}, UICamera, parentRectTrans);
  x = local.x;
  y = local.y;
}

Vector2 QuorvExtention::SamplePosition(Vector2 start, Vector2 to, float sample) {
  // A move of no length returns at once, without asking whether the point touches a barrier.
  if (start == to) return to;
  const auto hit = BarrierHit(start, to, sample);
  // The blocked point is moved off the barrier by sample along its normal: a hit at (2, 0) with
  // normal (-1, 0) and sample 0.5 gives (1.5, 0).
  return hit ? hit->point + hit->normal * sample : to;
}

bool QuorvExtention::CheckMove(Vector2 start, Vector2 to, float sample) {
  return start == to || !BarrierHit(start, to, sample);
}
