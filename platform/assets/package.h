#pragma once
// One versioned package of bundles. Created through PackageManager; every
// operation it returns is advanced by PackageManager::Update() once a frame.
//
// Device layout (R = persistent/brava/P, see package_layout.h):
//   R/version                      the saved version
//   R/manifests/P_V.manifest.json  saved manifests, with
//   R/manifests/P_V.hash           their SHA-256
//   R/bundles/<file>               verified stored bundle files (still scrambled)
// Built-in files are under streaming/brava/P in the server's flat layout.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_handle.h"
#include "platform/assets/initialize_parameters.h"
#include "platform/assets/package_operations.h"
#include "platform/assets/play_mode.h"
#include "platform/assets/resource_downloader.h"
#include "platform/engine/scene.h"

namespace assets {

namespace detail {
class PackageCore;
}

class Package {
 public:
  explicit Package(std::string name);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  const std::string& PackageName() const;
  EPlayMode PlayMode() const;
  // None until initialisation ends.
  EOperationStatus InitializeStatus() const;

  std::shared_ptr<InitializationOperation> InitializeAsync(const EditorSimulateModeParameters& params);
  std::shared_ptr<InitializationOperation> InitializeAsync(const OfflinePlayModeParameters& params);
  std::shared_ptr<InitializationOperation> InitializeAsync(const HostPlayModeParameters& params);
  std::shared_ptr<InitializationOperation> InitializeAsync(const WebPlayModeParameters& params);

  std::shared_ptr<RequestPackageVersionOperation> RequestPackageVersionAsync(bool appendTimeTicks = true,
                                                                             int timeoutSec = 60);
  std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(const std::string& packageVersion,
                                                                             bool autoSave = true,
                                                                             int timeoutSec = 60);
  // The active manifest's version; empty when there is none.
  std::string GetPackageVersion() const;
  // Writes the active version to R/version (atomically). False (logged) when
  // there is no active manifest or the file cannot be written.
  bool SavePackageVersion();

  // Names of the active manifest's bundles, in manifest order.
  std::vector<std::string> GetAllBundleNames() const;

  std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloader(int downloadingMaxNumber = 10,
                                                                         int failedTryAgain = 3,
                                                                         int timeoutSec = 15);

  // Loads by address. The asset must be of `type` or a class derived from it;
  // otherwise the handle fails and holds no object.
  std::shared_ptr<AssetHandle> LoadAssetSync(const std::string& address,
                                             const AssetClass& type = AssetObject::StaticClass());
  std::shared_ptr<AssetHandle> LoadAssetAsync(const std::string& address,
                                              const AssetClass& type = AssetObject::StaticClass(),
                                              uint32_t priority = 0);
  template <class T>
  std::shared_ptr<AssetHandle> LoadAssetSync(const std::string& address) {
    return LoadAssetSync(address, T::StaticClass());
  }
  template <class T>
  std::shared_ptr<AssetHandle> LoadAssetAsync(const std::string& address, uint32_t priority = 0) {
    return LoadAssetAsync(address, T::StaticClass(), priority);
  }
  std::shared_ptr<SceneHandle> LoadSceneAsync(const std::string& address,
                                              engine::LoadMode mode = engine::LoadMode::Single,
                                              bool suspendLoad = false, uint32_t priority = 100);
  std::shared_ptr<RawFileHandle> LoadRawFileSync(const std::string& address);
  // Whether the active manifest has an asset at that address.
  bool CheckLocationValid(const std::string& address) const;

  // Drops the assets and bundles no live handle holds; their objects are destroyed.
  void UnloadUnusedAssets();
  // Drops every asset and bundle; handles still held read as released.
  void ForceUnloadAllAssets();

  // Internal, for the operations and the manager.
  const std::shared_ptr<detail::PackageCore>& Core() const { return core_; }

 private:
  std::shared_ptr<detail::PackageCore> core_;
};

}  // namespace assets
