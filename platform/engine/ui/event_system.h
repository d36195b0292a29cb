#pragma once
// The UI event system: which UI elements lie under a screen point.
//
// A UIRaycaster on a canvas's object makes the graphics under that canvas
// hittable: active, enabled graphics with raycastTarget set whose rectangle
// contains the point (seen through the canvas's event camera) and whose
// nearest raycaster above them is this one. RaycastAll asks every enabled
// raycaster and orders the hits front first: higher canvas sortingOrder
// first, then higher depth (later in the canvas tree's pre-order is drawn on
// top), then nearer to the camera.
//
// EventSystem::Current() is the most recently enabled event system
// component, or nullptr. It holds the selected object: selecting another one
// sends Deselect to the old one, then Select to the new one (each to that
// object's own handlers); a selection made from inside a Select or Deselect
// handler is refused and logged.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui/event_data.h"

namespace engine {

class Canvas;

class UIRaycaster : public Component {
 public:
  UIRaycaster() : Component(StepMask::None) {}
  Canvas* GetCanvas() const;
  void Raycast(const PointerEvent& data, std::vector<RaycastResult>& out) const;

  static std::vector<UIRaycaster*> All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class EventSystem : public Component {
 public:
  EventSystem() : Component(StepMask::None) {}
  static EventSystem* Current();

  // Clears `out`, then fills it with every hit under data.position.
  void RaycastAll(const PointerEvent& data, std::vector<RaycastResult>& out) const;
  static void RaycastAllRaycasters(const PointerEvent& data, std::vector<RaycastResult>& out);

  SceneObject* SelectedObject() const { return selected_.Get(); }
  // data is handed to the handlers (a plain event record when null).
  void SetSelectedObject(SceneObject* object, BaseEventData* data = nullptr);
  bool AlreadySelecting() const { return selecting_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SceneObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine
