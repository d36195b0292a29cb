#pragma once
// A probe that tells a script callback of each press of the primary mouse
// button (TOUCH_DOWN with the event system's selected object) and, while
// that callback runs, can say which UI object lies under this one at the
// press (GetNextRaycastObj: the hit after this object's in the front-first
// hit list; null outside the callback, when this object was not hit or was
// the last hit).
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui/event_data.h"

enum class TouchType { TOUCH_DOWN = 1, TOUCH_UP = 2, CLICK = 3, DRAG_BEGIN = 4, DRAG = 5, DRAG_END = 6 };

class ClickThrough : public engine::Component {
 public:
  using CheckEvent = std::function<void(int touchType, engine::SceneObject* selected)>;

  ClickThrough() : engine::Component(engine::StepMask::Frame) {}

  CheckEvent OnCheckEvent;

  engine::SceneObject* GetNextRaycastObj() const;

 protected:
  void OnFrame() override;

 private:
  std::vector<engine::RaycastResult> _results;
};
