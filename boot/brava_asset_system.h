#pragma once
// The asset-package system: owns the one versioned asset package and carries
// the start-up road: package initialisation, a 2 s pause, the network wait,
// the remote version, the manifest (BravaPackageInit), the bundle list on the
// SDK bus, the whole-package downloader (GameStart when there is nothing to
// download) and HotUpdatePrepared.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/systems.h"
#include "platform/assets/package_operations.h"

namespace GameFramework::CoreSystem {

class BravaAssetSystem : public kit::AbstractSystem, public IBravaAssetSystem, public ICanDestroySystem {
 public:
  static constexpr double kSettleSeconds = 2;
  static constexpr int kVersionTimeoutSec = 15;
  static constexpr int kManifestTimeoutSec = 15;
  static constexpr int kDownloadingMaxNumber = 10;
  static constexpr int kFailedTryAgain = 3;
  static constexpr int kDownloadTimeoutSec = 15;

  std::string BuildPipeline = "BuiltinBuildPipeline";

  engine::Routine InitializePackage(AssetConfig config) override;
  std::string PackageName() const override { return _packageName; }
  void SetPackageName(std::string name) override { _packageName = std::move(name); }
  void UnloadUnusedAssets() override;
  void ForceUnloadAllAssets() override;
  std::shared_ptr<assets::Package> GetPackage() override;
  std::shared_ptr<assets::Package> GetPackage(const std::string& packageName);
  // Destroys the package, then shuts the package manager down.
  void Destroy() override;

  EPlayMode PlayMode() const { return _playMode; }
  const std::shared_ptr<assets::ResourceDownloaderOperation>& HotFileDownloader() const {
    return _hotFileDownloader;
  }
  const std::optional<std::string>& Version() const { return _version; }
  void SetVersion(std::optional<std::string> version) { _version = std::move(version); }

  std::string GetHostServerURL() const;
  // Starts the download runner on the prepared downloader; nothing before it exists.
  void StartDownHotFiles();
  void SetDefaultPackage();

  engine::Routine UpdatePackageVersion();
  engine::Routine UpdateManifest(std::string packageVersion);
  engine::Routine CreateAllDownloader();

 protected:
  void OnInit() override;

 private:
  std::shared_ptr<assets::InitializationOperation> StartInitialization(assets::Package& package);
  void OfferBundleNames(const std::vector<std::string>& names);
  void SendToRoot(auto event);
  void CallUpdateDone();

  EPlayMode _playMode = EPlayMode::EditorSimulateMode;
  std::string _packageName = "DefaultPackage";
  std::shared_ptr<assets::ResourceDownloaderOperation> _hotFileDownloader;
  std::optional<std::string> _version;
  std::optional<AssetConfig> _assetConfig;
};

}  // namespace GameFramework::CoreSystem
