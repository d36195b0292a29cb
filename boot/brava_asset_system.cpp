/*
 * Takes the asset package from creation to a ready downloader through a chain of coroutines:
 * InitializePackage, UpdatePackageVersion, UpdateManifest, CreateAllDownloader. Each starts the
 * next only when its own work succeeded, so a failure ends the chain and the later events are not
 * sent. The steps share _packageName, and each later one looks the package up again because it may
 * have been destroyed in between. In editor simulate mode the chain stops after the first step,
 * which sends BravaPackageInit and reports the update as done itself.
 */
#include "boot/brava_asset_system.h"

#include <nlohmann/json.hpp>

#include "boot/core.h"
#include "boot/file_stream_decryption.h"
#include "boot/framework_events.h"
#include "boot/host_server_url.h"
#include "boot/remote_services.h"
#include "platform/assets/builtin_query.h"
#include "platform/assets/package_manager.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/kit/architecture.h"
#include "sdk/message_define.h"
#include "sdk/sdk_mgr.h"

namespace GameFramework::CoreSystem {

using engine::EngineLog;

void BravaAssetSystem::OnInit() { assets::PackageManager::Initialize(); }

std::string BravaAssetSystem::GetHostServerURL() const {
  // The host is empty both before InitializePackage() has stored a configuration and when the
  // configuration has no host.
  const std::string host = _assetConfig ? _assetConfig->HostServerIp.value_or("") : std::string();
  return HostServerURL(engine::App::Platform(), host, _packageName);
}

std::shared_ptr<assets::Package> BravaAssetSystem::GetPackage() { return GetPackage(_packageName); }

std::shared_ptr<assets::Package> BravaAssetSystem::GetPackage(const std::string& packageName) {
  return assets::PackageManager::TryGetPackage(packageName);
}

void BravaAssetSystem::SetDefaultPackage() { assets::PackageManager::SetDefaultPackage(GetPackage()); }

void BravaAssetSystem::UnloadUnusedAssets() {
  if (auto package = GetPackage()) package->UnloadUnusedAssets();
}

void BravaAssetSystem::ForceUnloadAllAssets() {
  if (auto package = GetPackage()) package->ForceUnloadAllAssets();
}

// Works on the name held now, so after SetPackageName() with another name the package initialised
// earlier is not the one passed to DestroyPackage.
void BravaAssetSystem::Destroy() {
  assets::PackageManager::DestroyPackage(_packageName);
  assets::PackageManager::Destroy();
}

void BravaAssetSystem::SendToRoot(auto event) {
  if (kit::IArchitecture* root = GetArchitecture()) root->SendEvent(event);
}

void BravaAssetSystem::CallUpdateDone() {
  kit::IArchitecture* root = GetArchitecture();
  // Does nothing when there is no architecture or it has no hot update system.
  if (auto runner = root ? root->GetSystem<IHotUpdateSystem>() : nullptr) runner->UpdateDone();
}

std::shared_ptr<assets::InitializationOperation> BravaAssetSystem::StartInitialization(assets::Package& package) {
  switch (_playMode) {
    case EPlayMode::EditorSimulateMode: {
      assets::EditorSimulateModeParameters params;
      params.simulateManifestFilePath = assets::PackageManager::SimulateBuild(BuildPipeline, _packageName);
      return package.InitializeAsync(params);
    }
    case EPlayMode::OfflinePlayMode: {
      assets::OfflinePlayModeParameters params;
      params.decryptionServices = std::make_shared<FileStreamDecryption>();
      return package.InitializeAsync(params);
    }
    case EPlayMode::HostPlayMode:
    case EPlayMode::WebPlayMode: {
      assets::WebPlayModeParameters params;
      params.decryptionServices = std::make_shared<FileStreamDecryption>();
      params.builtinQueryServices = std::make_shared<assets::BuiltinQuery>();
      const std::string host = GetHostServerURL();
      params.remoteServices = std::make_shared<RemoteServices>(host, host);
      if (_playMode == EPlayMode::WebPlayMode) return package.InitializeAsync(params);
      // Both modes fill the same parameter object; the cast to the base type selects the host
      // overload of InitializeAsync, while the web mode above passes the object as its own type.
      return package.InitializeAsync(static_cast<const assets::HostPlayModeParameters&>(params));
    }
  }
  // Reached for a value outside the four modes; the caller tests for this null and reports "no
  // play mode".
  return nullptr;
}

engine::Routine BravaAssetSystem::InitializePackage(AssetConfig config) {
  // Stored before the first wait, because StartInitialization() and the later steps read these
  // members rather than the parameter.
  _assetConfig = config;
  _playMode = config.PlayMode;
  _packageName = config.DefaultPackageName.value_or("");
  // A package already registered under this name is reused; one is created only when the lookup
  // finds none.
  auto package = assets::PackageManager::TryGetPackage(_packageName);
  if (!package) package = assets::PackageManager::CreatePackage(_packageName);
  if (!package) {
    EngineLog::Warning("err : the package '" + _packageName + "' cannot be created");
    co_return;
  }
  auto initialization = StartInitialization(*package);
  co_await initialization;
  if (!initialization || initialization->Status() != assets::EOperationStatus::Succeed) {
    EngineLog::Warning("err : " + (initialization ? initialization->Error() : std::string("no play mode")));
    co_return;
  }
  // From here on DefaultPackageLoader can find the package. A failed initialisation has returned
  // above and leaves the default as it was.
  SetDefaultPackage();
  co_await engine::WaitSeconds{kSettleSeconds};
  if (_playMode == EPlayMode::EditorSimulateMode) {
    SendToRoot(BravaPackageInit{});
    CallUpdateDone();
    co_return;
  }
  Core::StartRoutine(UpdatePackageVersion());
}

engine::Routine BravaAssetSystem::UpdatePackageVersion() {
  co_await engine::EndOfFrame{};
  // Checks once per frame with no time limit, so start-up stays here for as long as the device is
  // offline.
  while (engine::App::Reachability() == engine::NetworkReachability::NotReachable) {
    EngineLog::Info("等待网络畅通...");
    co_await engine::NextFrame{};
  }
  EngineLog::Error("开始执行更新远端资源版本 ->");
  auto package = GetPackage();
  if (!package) {
    EngineLog::Error("错误信息: the package '" + _packageName + "' is gone");
    co_return;
  }
  auto request = package->RequestPackageVersionAsync(true, kVersionTimeoutSec);
  co_await request;
  if (request->Status() == assets::EOperationStatus::Succeed) {
    // The version is passed by value, since UpdateManifest() waits before using it and the request
    // may be gone by then.
    Core::StartRoutine(UpdateManifest(request->PackageVersion()));
  } else {
    EngineLog::Error("错误信息: " + request->Error());
  }
}

void BravaAssetSystem::OfferBundleNames(const std::vector<std::string>& names) {
  // All names travel as the text of one JSON array: the names a and b become ["a","b"].
  auto param = VQ::SDK::MakeSdkParam(nlohmann::json(names).dump());
  try {
    VQ::SDK::SdkMgr::CallSdk(std::string(VQ::SDK::MessageDefine::Msg_SDK_Clear_Cache), param);
  } catch (const std::exception& e) {
    // A failing listener must not stop the road before the downloader exists.
    EngineLog::Exception(e);
  }
}

engine::Routine BravaAssetSystem::UpdateManifest(std::string packageVersion) {
  co_await engine::EndOfFrame{};
  auto package = GetPackage();
  if (!package) {
    EngineLog::Warning("the package '" + _packageName + "' is gone");
    co_return;
  }
  auto update = package->UpdatePackageManifestAsync(packageVersion, true, kManifestTimeoutSec);
  co_await update;
  if (update->Status() != assets::EOperationStatus::Succeed) {
    EngineLog::Warning(update->Error());
    co_return;
  }
  // Comes after the status check, so a version whose manifest could not be updated is not saved.
  update->SavePackageVersion();
  // Sent before the downloader is created. On a first run _hotFileDownloader is still null at this
  // point, so StartDownHotFiles() would return without effect; HotUpdatePrepared marks the moment
  // it can be used.
  SendToRoot(BravaPackageInit{});
  OfferBundleNames(package->GetAllBundleNames());
  Core::StartRoutine(CreateAllDownloader());
}

engine::Routine BravaAssetSystem::CreateAllDownloader() {
  co_await engine::EndOfFrame{};
  auto package = GetPackage();
  if (!package) co_return;
  _hotFileDownloader = package->CreateResourceDownloader(kDownloadingMaxNumber, kFailedTryAgain, kDownloadTimeoutSec);
  // With nothing to download the update is reported as done here, and HotUpdatePrepared still
  // follows, so its listeners must cope with a download count of zero.
  if (_hotFileDownloader->TotalDownloadCount() == 0) {
    EngineLog::Info("<color=#1dd1a1>Not found any download files</color>");
    CallUpdateDone();
  }
  SendToRoot(HotUpdatePrepared{});
}

void BravaAssetSystem::StartDownHotFiles() {
  // Covers calls made before CreateAllDownloader() has run; they are dropped, not queued, so the
  // caller has to call again later.
  if (!_hotFileDownloader) return;
  kit::IArchitecture* root = GetArchitecture();
  if (auto runner = root ? root->GetSystem<IHotUpdateSystem>() : nullptr)
    Core::StartRoutine(runner->UpdateFiles(_hotFileDownloader));
}

}  // namespace GameFramework::CoreSystem
