/*
 * Keeps the list of enabled listeners and, each frame, compares their boxes with the camera's view
 * rectangle. Listeners add and remove themselves as they are enabled and disabled, and the pass
 * works on a copy of the list. The visible or invisible notice is repeated every frame, not sent
 * only on a change.
 */
#include "scene/culling/cull_role_manager.h"

#include <algorithm>

#include "platform/engine/engine_log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "scene/camera_mgr.h"
#include "scene/culling/cull_role_listener.h"

void CullRoleManager::AddItem(CullRoleListener* lister) {
  if (!lister) return;
  for (const auto& item : items) {
    if (item.Get() == lister) return;
  }
  items.emplace_back(lister);
}

void CullRoleManager::RemoveItem(CullRoleListener* lister) {
  // Also drops entries whose listener no longer exists, whichever listener is being removed.
  std::erase_if(items, [lister](const engine::Ref<CullRoleListener>& item) { return item.Get() == lister || !item; });
}

bool CullRoleManager::Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x + a.width > b.x && b.x + b.width > a.x && a.y + a.height > b.y && b.y + b.height > a.y;
}

void CullRoleManager::OnFrame() {
  const CameraMgr* registry = CameraMgr::GetInstance();
  engine::Camera* camera = registry ? registry->sceneCamera.Get() : nullptr;
  if (!camera || !camera->orthographic) return;
  const bool on = camera->Enabled();
  // orthographicSize is half the view height: a size of 5 with an aspect of 1.6 gives a view 10
  // high and 16 wide.
  const float height = 2 * camera->orthographicSize;
  const float width = height * camera->Aspect();
  const engine::Vector3 c = camera->GetTransform()->Position();
  const engine::Rect view{c.x - width / 2, c.y - height / 2, width, height};
  // A snapshot: a skeleton's notice may enable or disable listeners.
  const std::vector<engine::Ref<CullRoleListener>> snapshot = items;
  for (const auto& item : snapshot) {
    CullRoleListener* listener = item.Get();
    // The copy can hold a listener destroyed earlier in this pass. One merely disabled during the
    // pass is still told this frame.
    if (!listener) continue;
    engine::SkeletonComponent* skeleton = listener->skeleton();
    if (!skeleton) {
      if (!listener->WarnedNoSkeleton()) {
        engine::EngineLog::Warning("CullRoleListener on " + listener->GetSceneObject()->Name() +
                                   " has no skeleton; skipped");
        listener->SetWarnedNoSkeleton();
      }
      continue;
    }
    if (on && Overlaps(view, listener->GetView())) {
      skeleton->Runtime().OnBecameVisible();
    } else {
      skeleton->Runtime().OnBecameInvisible();
    }
  }
}
