/*
 * Forwards asset, scene and raw file loads to the package manager's default package, which is
 * looked up on each call, so a default set later is picked up by the next load. Without one, a
 * load logs an error and builds a handle on an empty package reference that is failed before it is
 * returned, so callers can treat it like any other failed load.
 */
#include "boot/asset_loader.h"

#include "platform/assets/package_manager.h"
#include "platform/engine/engine_log.h"

namespace GameFramework::CoreSystem {
namespace {

constexpr const char* kNoPackage = "no default asset package";

// Logs the address that could not be served and returns null; each load method turns that null
// into a failed handle of its own type.
std::shared_ptr<assets::Package> Package(const std::string& address) {
  auto package = assets::PackageManager::DefaultPackage();
  if (!package) engine::EngineLog::Error(std::string(kNoPackage) + ": cannot load " + address);
  return package;
}

}  // namespace

std::shared_ptr<assets::AssetHandle> FailedAssetHandle(const std::string& address, const assets::AssetClass& type,
                                                       const std::string& error) {
  // The empty weak_ptr takes the place of a package. Reject runs before the handle is handed out,
  // so the caller never holds a pending one.
  auto handle = std::make_shared<assets::AssetHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address, type);
  handle->Reject(error);
  return handle;
}

std::shared_ptr<assets::AssetHandle> DefaultPackageLoader::LoadAssetSync(const std::string& address,
                                                                         const assets::AssetClass& type) {
  auto package = Package(address);
  return package ? package->LoadAssetSync(address, type) : FailedAssetHandle(address, type, kNoPackage);
}

std::shared_ptr<assets::AssetHandle> DefaultPackageLoader::LoadAssetAsync(const std::string& address,
                                                                          const assets::AssetClass& type,
                                                                          uint32_t priority) {
  auto package = Package(address);
  return package ? package->LoadAssetAsync(address, type, priority) : FailedAssetHandle(address, type, kNoPackage);
}

std::shared_ptr<assets::SceneHandle> DefaultPackageLoader::LoadSceneAsync(const std::string& address,
                                                                          engine::LoadMode mode, bool suspendLoad,
                                                                          uint32_t priority) {
  if (auto package = Package(address)) return package->LoadSceneAsync(address, mode, suspendLoad, priority);
  // A handle with no package fails on its first step.
  auto handle = std::make_shared<assets::SceneHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address, mode,
                                                      suspendLoad, priority);
  // Takes that step here, so the caller receives a finished handle instead of one that fails
  // later.
  handle->WaitForAsyncComplete();
  return handle;
}

std::shared_ptr<assets::RawFileHandle> DefaultPackageLoader::LoadRawFileSync(const std::string& address) {
  if (auto package = Package(address)) return package->LoadRawFileSync(address);
  auto handle = std::make_shared<assets::RawFileHandle>(std::weak_ptr<assets::detail::PackageCore>{}, address);
  handle->Reject(kNoPackage);
  return handle;
}

bool DefaultPackageLoader::CheckLocationValid(const std::string& address) {
  // Asks the manager directly rather than through Package(), so a check without a default package
  // answers false and logs no error.
  auto package = assets::PackageManager::DefaultPackage();
  return package && package->CheckLocationValid(address);
}

}  // namespace GameFramework::CoreSystem
