#include "boot/brava_asset_system.h"

namespace GameFramework::CoreSystem {

engine::Routine BravaAssetSystem::InitializePackage(AssetConfig config) {
  _assetConfig = config;
  _playMode = config.PlayMode;
  _packageName = config.DefaultPackageName.value_or("");
  co_return;
}

}  // namespace GameFramework::CoreSystem
