/*
 * Presents a package's public calls and forwards them to one shared PackageCore, which holds the
 * manifest, the loaded bundles and the running operations. Each InitializeAsync overload packs its
 * own parameters into one common request, so the play modes differ only in the values passed.
 * Synchronous loads finish their handle before returning, while asynchronous ones hand it to Track
 * so that PackageCore::Update steps it. Calls that read the manifest answer with empty or false
 * until one is active.
 */
#include "platform/assets/package.h"

#include "platform/assets/package_core.h"
#include "platform/assets/remote_operations.h"
#include "platform/engine/engine_log.h"

namespace assets {
namespace {

// Initialising twice would swap services under running operations.
std::shared_ptr<InitializationOperation> Initialize(const std::shared_ptr<detail::PackageCore>& core,
                                                    detail::InitializeRequest request) {
  if (core->InitStatus() != EOperationStatus::None || core->Destroyed()) {
    engine::EngineLog::Warning("package " + core->Name() + " is already initialised");
  }
  return detail::StartInitialization(core, std::move(request));
}

}  // namespace

Package::Package(std::string name) : core_(std::make_shared<detail::PackageCore>(std::move(name))) {}

// Core() hands out shared ownership, so the core can outlive this object; it is shut down here
// instead of waiting for the last reference to go.
Package::~Package() { core_->Destroy(); }

const std::string& Package::PackageName() const { return core_->Name(); }
EPlayMode Package::PlayMode() const { return core_->Mode(); }
EOperationStatus Package::InitializeStatus() const { return core_->InitStatus(); }

std::shared_ptr<InitializationOperation> Package::InitializeAsync(const EditorSimulateModeParameters& params) {
  // No services are passed, since in this mode the core reads bundles from the folder that holds
  // the simulated manifest.
  return Initialize(core_, {EPlayMode::EditorSimulateMode, params, nullptr, nullptr, params.simulateManifestFilePath});
}

std::shared_ptr<InitializationOperation> Package::InitializeAsync(const OfflinePlayModeParameters& params) {
  // Without remote services FilesToDownload() is empty and RemoteProblem() refuses network work.
  return Initialize(core_, {EPlayMode::OfflinePlayMode, params, nullptr, nullptr, {}});
}

std::shared_ptr<InitializationOperation> Package::InitializeAsync(const HostPlayModeParameters& params) {
  return Initialize(core_, {EPlayMode::HostPlayMode, params, params.builtinQueryServices, params.remoteServices, {}});
}

std::shared_ptr<InitializationOperation> Package::InitializeAsync(const WebPlayModeParameters& params) {
  // PackageCore::Initialize treats this mode and HostPlayMode alike: both need remote services and
  // a persistent folder.
  return Initialize(core_, {EPlayMode::WebPlayMode, params, params.builtinQueryServices, params.remoteServices, {}});
}

std::shared_ptr<RequestPackageVersionOperation> Package::RequestPackageVersionAsync(bool appendTimeTicks,
                                                                                    int timeoutSec) {
  return detail::StartVersionRequest(core_, appendTimeTicks, timeoutSec);
}

std::shared_ptr<UpdatePackageManifestOperation> Package::UpdatePackageManifestAsync(
    const std::string& packageVersion, bool autoSave, int timeoutSec) {
  return detail::StartManifestUpdate(core_, packageVersion, autoSave, timeoutSec);
}

std::string Package::GetPackageVersion() const {
  // The pointer is good only until the core activates another manifest or is destroyed, so the
  // version is returned as a copy.
  const Manifest* manifest = core_->ActiveManifest();
  return manifest ? manifest->version : std::string();
}

bool Package::SavePackageVersion() { return core_->SaveVersion(); }

std::vector<std::string> Package::GetAllBundleNames() const {
  const Manifest* manifest = core_->ActiveManifest();
  return manifest ? manifest->BundleNames() : std::vector<std::string>{};
}

std::shared_ptr<ResourceDownloaderOperation> Package::CreateResourceDownloader(int downloadingMaxNumber,
                                                                               int failedTryAgain, int timeoutSec) {
  // The list is worked out now, from the manifest active at this call; it is empty when there is
  // no manifest.
  return std::make_shared<ResourceDownloaderOperation>(core_, core_->FilesToDownload(), downloadingMaxNumber,
                                                       failedTryAgain, timeoutSec);
}

std::shared_ptr<AssetHandle> Package::LoadAssetSync(const std::string& address, const AssetClass& type) {
  auto handle = std::make_shared<AssetHandle>(core_, address, type);
  // The handle is done on return, possibly as Failed, so it is not tracked and callers must look
  // at its status.
  handle->WaitForAsyncComplete();
  return handle;
}

std::shared_ptr<AssetHandle> Package::LoadAssetAsync(const std::string& address, const AssetClass& type,
                                                     uint32_t priority) {
  auto handle = std::make_shared<AssetHandle>(core_, address, type);
  // Track only queues the handle, and drops it if it is already done.
  core_->Track(handle);
  return handle;
}

std::shared_ptr<SceneHandle> Package::LoadSceneAsync(const std::string& address, engine::LoadMode mode,
                                                     bool suspendLoad, uint32_t priority) {
  auto handle = std::make_shared<SceneHandle>(core_, address, mode, suspendLoad, priority);
  core_->Track(handle);
  return handle;
}

std::shared_ptr<RawFileHandle> Package::LoadRawFileSync(const std::string& address) {
  auto handle = std::make_shared<RawFileHandle>(core_, address);
  handle->WaitForAsyncComplete();
  return handle;
}

bool Package::CheckLocationValid(const std::string& address) const {
  const Manifest* manifest = core_->ActiveManifest();
  // Looks at the manifest alone; the asset's bundle may still be absent from the device.
  return manifest && manifest->FindAsset(address) != nullptr;
}

void Package::UnloadUnusedAssets() { core_->UnloadUnused(); }
void Package::ForceUnloadAllAssets() { core_->UnloadAll(); }

}  // namespace assets
