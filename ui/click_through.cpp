/*
 * On a primary press, gathers the UI hits under the pointer into _results and runs the callback,
 * during which GetNextRaycastObj can search them.
 */
#include "ui/click_through.h"

#include "platform/engine/input/input.h"
#include "platform/engine/ui/event_system.h"

void ClickThrough::OnFrame() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::EventSystem* es = engine::EventSystem::Current();
  if (!es) return;
  engine::PointerEvent data;
  data.position = engine::Input::MousePosition();
  es->RaycastAll(data, _results);
  struct Empty {  // the list holds results only while the callback runs, also when it throws
    std::vector<engine::RaycastResult>& list;
    ~Empty() { list.clear(); }
  } empty{_results};
  // The callback is called through a copy, so it may replace or clear OnCheckEvent while it runs.
  if (auto check = OnCheckEvent) check(static_cast<int>(TouchType::TOUCH_DOWN), es->SelectedObject());
}

engine::SceneObject* ClickThrough::GetNextRaycastObj() const {
  for (size_t i = 0; i < _results.size(); ++i) {
    if (_results[i].object.Get() != GetSceneObject()) continue;
    return i + 1 < _results.size() ? _results[i + 1].object.Get() : nullptr;
  }
  return nullptr;
}
