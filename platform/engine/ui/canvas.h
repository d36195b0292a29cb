#pragma once
// Canvases: the roots of UI trees.
//
// Overlay: the canvas covers the screen and screen pixels are its world
// units: a root overlay canvas is placed so its lower-left corner is at the
// world origin (its transform position is set on enable and when the screen
// size changes). Camera: the canvas is seen through worldCamera (the UI
// camera) and stays where its transform puts it; without a camera it behaves
// as an overlay for pointer conversions.
//
// Enabled canvases on active objects are listed in the order they were enabled.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

class Camera;

enum class CanvasMode { Overlay, Camera };

class Canvas : public Component {
 public:
  Canvas() : Component(StepMask::None) {}

  CanvasMode renderMode = CanvasMode::Overlay;
  Ref<Camera> worldCamera;
  int sortingOrder = 0;

  // The camera that pointer positions go through: nullptr for overlay canvases.
  Camera* EventCamera() const;
  // The outermost canvas above (or at) this one.
  Canvas* RootCanvas();

  static std::vector<Canvas*> All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
