#pragma once
// Tells the scripts (jsNotClicked) when the primary mouse button goes down
// outside a set of objects: a press counts as inside when a UI hit under it,
// walking front first, is named "Panel_Guide_InputBlock" or is one of
// IncludeGos (the very object; its children do not count). The component's
// own object is added to the set when it first runs.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class NotClickCheck : public engine::Component {
 public:
  NotClickCheck() : engine::Component(engine::StepMask::Frame) {}

  std::vector<engine::Ref<engine::SceneObject>> IncludeGos;
  std::function<void()> jsNotClicked;

  // False unless the primary button went down in this frame.
  bool IsPointerOverGameObject(engine::Vector2 screenPosition) const;
  bool IsTouchedUI() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};
