/*
 * Watches for primary presses frame by frame, raycasts the UI at the mouse position and runs the
 * script callback when no hit is the blocker or a listed object.
 */
#include "ui/guide/not_click_check.h"

#include "platform/engine/input/input.h"
#include "platform/engine/ui/event_system.h"
#include "ui/guide/input_simulator.h"

void NotClickCheck::OnFirstFrame() { IncludeGos.emplace_back(GetSceneObject()); }

bool NotClickCheck::IsPointerOverGameObject(engine::Vector2 screenPosition) const {
  if (!engine::Input::GetMouseButtonDown(0)) return false;
  engine::EventSystem* es = engine::EventSystem::Current();
  // Without an event system the press counts as outside, so OnFrame still notifies.
  if (!es) return false;
  engine::PointerEvent data;
  data.position = screenPosition;
  std::vector<engine::RaycastResult> hits;
  es->RaycastAll(data, hits);
  for (const engine::RaycastResult& hit : hits) {
    engine::SceneObject* o = hit.object.Get();
    if (!o) continue;
    if (o->Name() == InputSimulator::kBlockerName) return true;
    for (const auto& inside : IncludeGos) {
      if (inside.Get() == o) return true;
    }
  }
  return false;
}

bool NotClickCheck::IsTouchedUI() const { return IsPointerOverGameObject(engine::Input::MousePosition()); }

void NotClickCheck::OnFrame() {
  if (!engine::Input::GetMouseButtonDown(0) || IsTouchedUI()) return;
  // The copy keeps the running function alive if the script replaces or clears jsNotClicked.
  if (auto tell = jsNotClicked) tell();
}
