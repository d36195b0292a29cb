#pragma once
// The base of mesh effects: a component that changes the mesh of the graphic
// on its own object at every rebuild (IMeshModifier), and marks that mesh
// dirty when it is enabled or disabled, so the effect shows or goes at the
// next canvas update. Effects that must rest while disabled test IsActive.
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

class MeshEffect : public Component, public IMeshModifier {
 public:
  // The graphic on the same object, or null.
  Graphic* GetGraphic() const;
  // Enabled and its object active in the hierarchy.
  bool IsActive() const;

 protected:
  explicit MeshEffect(StepMask steps = StepMask::None) : Component(steps) {}
  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }
  void MarkGraphicDirty() const;
};

}  // namespace engine
