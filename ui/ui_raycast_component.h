#pragma once
// An invisible surface that catches pointer input: a UI graphic that draws
// nothing (its mesh stays empty on every rebuild) and is still hit over its
// rectangle by the UI's pointer ray casts.
#include "platform/engine/ui/graphic.h"

namespace ExtraComponents {

class UIRaycastComponent : public engine::Graphic {
 public:
  UIRaycastComponent() = default;
};

}  // namespace ExtraComponents
