#pragma once
// The skeleton of a scene character and of a UI element: components over one
// SkeletonRuntime each. Both advance their state every frame by the scaled
// frame time; nothing is drawn (the UI graphic is hit like any graphic).
#include "platform/engine/component.h"
#include "platform/engine/skeleton/skeleton_runtime.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

class SkeletonComponent : public Component {
 public:
  SkeletonComponent() : Component(StepMask::Frame) {}
  SkeletonRuntime& Runtime() { return runtime_; }
  const SkeletonRuntime& Runtime() const { return runtime_; }

 protected:
  void OnFrame() override;

 private:
  SkeletonRuntime runtime_;
};

class UISkeletonGraphic : public Graphic {
 public:
  UISkeletonGraphic() : Graphic(StepMask::Frame) {}
  SkeletonRuntime& Runtime() { return runtime_; }
  const SkeletonRuntime& Runtime() const { return runtime_; }

 protected:
  void OnFrame() override;

 private:
  SkeletonRuntime runtime_;
};

}  // namespace engine
