#pragma once
// The interfaces under which the framework root registers its three systems.
#include <string>

#include "boot/asset_config.h"
#include "platform/engine/routine.h"
#include "platform/kit/system.h"

namespace GameFramework::CoreSystem {

// A system that has something to shut down at application quit.
class ICanDestroySystem {
 public:
  virtual ~ICanDestroySystem() = default;
  virtual void Destroy() = 0;
};

class IBravaAssetSystem : public virtual kit::ISystem {
 public:
  // The start-up routine: initialise the package and carry the road on to GameStart.
  virtual engine::Routine InitializePackage(AssetConfig config) = 0;
  virtual std::string PackageName() const = 0;
  virtual void SetPackageName(std::string name) = 0;
  virtual void UnloadUnusedAssets() = 0;
  virtual void ForceUnloadAllAssets() = 0;
};

class IHotUpdateSystem : public virtual kit::ISystem {
 public:
  // Sends GameStart: the assets are up to date.
  virtual void UpdateDone() = 0;
};

class IResSystem : public virtual kit::ISystem {
 public:
  virtual IBravaAssetSystem* BravaAssetSystem() = 0;
  // The per-frame pump, with the frame's scaled delta time in seconds.
  virtual void DoUpdate(float ftick) = 0;
};

}  // namespace GameFramework::CoreSystem
