#pragma once
// A fixed sorting layer and order for an effect's mesh renderer, applied when
// the component is created.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class MeshRenderer;
}

namespace Utils {

class RenderOrder : public engine::Component {
 public:
  RenderOrder() : engine::Component(engine::StepMask::None) {}

  std::string SortingLayer = "Effect";
  int OrderInLayer = 30000;
  engine::Ref<engine::MeshRenderer> renderer;

  // Nothing without a renderer.
  void Apply();

 protected:
  void OnCreate() override;
};

}  // namespace Utils
