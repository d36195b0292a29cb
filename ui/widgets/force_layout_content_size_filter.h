#pragma once
// Forces an immediate layout pass over every content-size fitter under one
// object (inactive ones too), the top object's own first, then its
// descendants depth-first.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/layout.h"

class ForceLayoutContentSizeFilter : public engine::Component {
 public:
  ForceLayoutContentSizeFilter() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::ContentSizeFitter> topContentSizeFilter;

  void ForceLayout();
};
