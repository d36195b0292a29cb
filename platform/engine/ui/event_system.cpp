/*
 * Finds the graphics under a pointer and keeps track of the selected scene object. Raycasters and
 * event systems sit in process-wide lists while enabled; a cast collects the hits of each listed
 * raycaster, then orders and numbers them. Selection changes are announced through EventDispatch.
 */
#include "platform/engine/ui/event_system.h"

#include <algorithm>

#include "platform/engine/engine_log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// Plain pointers, not owned: an entry stays valid only because OnDisable takes it out.
std::vector<UIRaycaster*>& Raycasters() {
  static auto* list = new std::vector<UIRaycaster*>();
  return *list;
}

std::vector<EventSystem*>& Systems() {
  static auto* list = new std::vector<EventSystem*>();
  return *list;
}

}  // namespace

Canvas* UIRaycaster::GetCanvas() const { return GetSceneObject()->GetInParents<Canvas>(true); }

void UIRaycaster::Raycast(const PointerEvent& data, std::vector<RaycastResult>& out) const {
  const Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  Camera* camera = canvas->EventCamera();
  const auto graphics = GetSceneObject()->GetAllInChildren<Graphic>();
  int depth = 0;
  for (Graphic* g : graphics) {
    // Counted before the filters, so depth is the place among all graphics found: of three with
    // the second no raycast target, the hits get 1 and 3.
    ++depth;
    if (!g->IsActiveAndEnabled() || !g->raycastTarget) continue;
    // A graphic under a nested raycaster is left to that one, or it would be reported twice.
    if (g->GetSceneObject()->GetInParents<UIRaycaster>() != this) continue;
    if (!g->IsHitAt(data.position, camera)) continue;
    RaycastResult r;
    r.object = g->GetSceneObject();
    r.graphic = g;
    r.camera = camera;
    r.sortingOrder = canvas->sortingOrder;
    r.depth = depth;
    r.screenPosition = data.position;
    if (camera) {
      Vector3 world;
      if (RectUtility::ScreenPointToWorldPointInRectangle(g->Rect(), data.position, camera, &world)) {
        r.distance = Vector3::Distance(world, camera->GetTransform()->Position());
      }
    }
    out.push_back(r);
  }
}

std::vector<UIRaycaster*> UIRaycaster::All() { return Raycasters(); }
void UIRaycaster::OnEnable() { Raycasters().push_back(this); }
void UIRaycaster::OnDisable() { std::erase(Raycasters(), this); }

// The latest enabled system wins; when it is disabled, the one enabled before it is current again.
EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }
void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() { std::erase(Systems(), this); }

void EventSystem::SetSelectedObject(SceneObject* object, BaseEventData* data) {
  if (selecting_) {
    EngineLog::Error("can't select \"" + (object ? object->Name() : std::string("nothing")) +
                     "\" while a selection is being made");
    return;
  }
  // Selecting the same object again sends no events.
  if (object == selected_.Get()) return;
  BaseEventData plain;
  BaseEventData& e = data ? *data : plain;
  selecting_ = true;
  // Deselect handlers still find the old object selected, Select handlers the new one. Either
  // calling back into this method is refused by the flag.
  if (SceneObject* old = selected_.Get()) EventDispatch::Run(old, EventTriggerType::Deselect, e);
  selected_ = object;
  if (object) EventDispatch::Run(object, EventTriggerType::Select, e);
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEvent& data, std::vector<RaycastResult>& out) const {
  RaycastAllRaycasters(data, out);
}

void EventSystem::RaycastAllRaycasters(const PointerEvent& data, std::vector<RaycastResult>& out) {
  out.clear();
  for (UIRaycaster* r : Raycasters()) r->Raycast(data, out);
  // Front first: sorting order 1, depth 2 comes before order 0, depth 9. Distance decides only
  // when both are equal, and full ties keep raycaster order.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

}  // namespace engine
