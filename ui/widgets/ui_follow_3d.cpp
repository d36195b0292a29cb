/*
 * Projects a world target onto the UI through two cameras. OnFrame decides between parking,
 * skipping and following; UpdatePos does the projection and does not test the viewport itself.
 * Where UpdatePos lacks something it needs, the element keeps its last position.
 */
#include "ui/widgets/ui_follow_3d.h"

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"
#include "scene/camera_mgr.h"

namespace {
engine::Camera* SceneCamera() { return CameraMgr::GetInstance()->sceneCamera.Get(); }
engine::Camera* UiCamera() { return CameraMgr::GetInstance()->uiCamera.Get(); }
}  // namespace

void UIFollow3D::Park() {
  if (engine::UIRect* r = engine::UIRect::Of(GetSceneObject())) r->SetAnchoredPosition(kParked);
}

void UIFollow3D::OnFrame() {
  engine::Transform* target = followTarget.Get();
  // Tested before stopAtScreenSide, so a missing target parks the element in either mode.
  if (!target) return Park();
  if (stopAtScreenSide) return UpdatePos();
  engine::Camera* camera = SceneCamera();
  if (!camera) return;  // nothing to see the target through: the frame is skipped
  const engine::Vector3 v = camera->WorldToViewportPoint(target->Position());
  // The z test is needed because a point behind the camera can still project to x and y within
  // 0..1.
  if (v.x > 1 || v.z < 0 || v.x < 0 || v.y < 0 || v.y > 1) return Park();
  UpdatePos();
}

void UIFollow3D::UpdatePos() {
  engine::Camera* scene = SceneCamera();
  engine::Camera* ui = UiCamera();
  engine::Transform* target = followTarget.Get();
  engine::UIRect* self = engine::UIRect::Of(GetSceneObject());
  if (!scene || !ui || !target || !self) return;
  engine::Vector3 screen = scene->WorldToScreenPoint(target->Position());
  // Clamped here while x is still in screen pixels. With width 1920 and halfWidth 50, x = -30
  // becomes 50 and x = 1900 becomes 1870; y is left alone.
  if (stopAtScreenSide) {
    const float width = static_cast<float>(engine::Screen::Width());
    if (screen.x < halfWidth) screen.x = halfWidth;
    else if (screen.x > width - halfWidth) screen.x = width - halfWidth;
  }
  engine::UIRect* parent = self->ParentRect();
  if (!parent) return;
  engine::Vector2 local;
  if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, ui, &local)) return;
  self->SetAnchoredPosition({local.x + offsetX, local.y + offsetY});
}
