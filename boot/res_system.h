#pragma once
// The resource system: every asset load goes through it. This holds its
// framework-facing side: the asset-package system it serves, the per-frame
// pump and the shutdown at quit.
#include "boot/systems.h"
#include "platform/kit/system.h"

namespace GameFramework::CoreSystem {

class ResSystem : public kit::AbstractSystem, public IResSystem, public ICanDestroySystem {
 public:
  IBravaAssetSystem* BravaAssetSystem() override;
  void DoUpdate(float ftick) override;
  void Destroy() override;

 protected:
  void OnInit() override;
};

}  // namespace GameFramework::CoreSystem
