#pragma once
// The asset-package system: owns the one versioned asset package and carries
// the start-up road from the package initialisation to GameStart.
#include <optional>
#include <string>

#include "boot/systems.h"

namespace GameFramework::CoreSystem {

class BravaAssetSystem : public kit::AbstractSystem, public IBravaAssetSystem, public ICanDestroySystem {
 public:
  engine::Routine InitializePackage(AssetConfig config) override;
  std::string PackageName() const override { return _packageName; }
  void SetPackageName(std::string name) override { _packageName = std::move(name); }
  void UnloadUnusedAssets() override {}
  void ForceUnloadAllAssets() override {}
  void Destroy() override {}

  EPlayMode PlayMode() const { return _playMode; }

 protected:
  void OnInit() override {}

 private:
  EPlayMode _playMode = EPlayMode::EditorSimulateMode;
  std::string _packageName = "DefaultPackage";
  std::optional<AssetConfig> _assetConfig;
};

}  // namespace GameFramework::CoreSystem
