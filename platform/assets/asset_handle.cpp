/*
 * Takes asset, scene and raw-file loads from an address to a finished operation. Step() advances a
 * load and CompleteNow() forces it to its end. Either way the weak package core is locked, the
 * entry is acquired with its chain of bundles, and the chain is kept in bundles_ so that those
 * bundles stay loaded. A load ends in Succeed() or in FailLoad(), and Release() gives back what
 * was acquired.
 */
#include "platform/assets/asset_handle.h"

#include "platform/assets/package_core.h"
#include "platform/engine/engine_log.h"

namespace assets {

// Does not call Release(): by now the derived part is gone, so OnRelease() would reach only the
// empty base version. AssetHandle and SceneHandle therefore call it from their own destructors.
HandleBase::~HandleBase() = default;

void HandleBase::FailLoad(std::string error) {
  engine::EngineLog::Error("loading '" + address_ + "' failed: " + error);
  Fail(std::move(error));
}

// The flag is set first, so a nested or repeated call returns at once. OnRelease() must run before
// bundles_ is cleared, because the overrides use the last bundle to give their entry back.
void HandleBase::Release() {
  if (released_) return;
  released_ = true;
  OnRelease();
  bundles_.clear();
}

// --- AssetHandle -------------------------------------------------------------

::assets::AssetObject* AssetHandle::AssetObject() const {
  if (released_ || Status() != EOperationStatus::Succeed) return nullptr;
  return asset_.Get();
}

void AssetHandle::Completed(std::function<void(AssetHandle&)> callback) {
  if (!callback) return;
  Operation::Completed([callback = std::move(callback)](Operation& op) {
    // The cast relies on Operation passing back the operation the callback was registered on,
    // which is this handle.
    callback(static_cast<AssetHandle&>(op));
  });
}

void AssetHandle::Resolve(std::vector<std::shared_ptr<detail::LoadedBundle>> bundles,
                          ::assets::AssetObject* asset, std::string entry) {
  bundles_ = std::move(bundles);
  asset_ = asset;
  entry_ = std::move(entry);
  Succeed();
}

void AssetHandle::Reject(std::string error) { FailLoad(std::move(error)); }

// Makes one attempt. The first passes &refetch, so a failure may come back with a download to wait
// for; the second passes null, which limits the load to a single retry.
void AssetHandle::Load(bool async) {
  if (released_) return Reject("handle released before the load completed");
  auto core = detail::Lock(core_);
  if (!core) return Reject("package destroyed");
  std::string error;
  std::shared_ptr<Operation> refetch;
  auto acquired = core->AcquireByAddress(address_, *type_, async, true, &error, refetch_ ? nullptr : &refetch);
  if (!acquired) {
    if (!refetch) return Reject(error);
    damage_ = std::move(error);
    refetch_ = std::move(refetch);
    // A synchronous load cannot return pending: CompleteNow() now sees refetch_ set, waits for the
    // download and calls Load(false) again.
    if (!async) CompleteNow();
    return;
  }
  Resolve(std::move(acquired->chain), acquired->object, acquired->asset->name);
}

// After the download of a damaged file: a second try, or the reason it failed.
void AssetHandle::AfterRefetch(bool async) {
  if (refetch_->Status() == EOperationStatus::Failed) {
    return Reject(damage_ + "; fetching it again failed: " + refetch_->Error());
  }
  Load(async);
}

void AssetHandle::Step() {
  if (!refetch_) return Load(true);
  if (refetch_->IsDone()) AfterRefetch(true);
}

void AssetHandle::CompleteNow() {
  if (!refetch_) return Load(false);
  refetch_->WaitForAsyncComplete();
  AfterRefetch(false);
}

void AssetHandle::OnRelease() {
  // entry_ is set only by a successful load, so a failed one gives nothing back. The chain lists
  // dependencies first, which makes back() the bundle that holds the entry.
  if (!entry_.empty() && !bundles_.empty()) bundles_.back()->ReleaseAsset(entry_);
  entry_.clear();
  asset_.Reset();
}

// --- SceneHandle -------------------------------------------------------------

bool SceneHandle::UnSuspend() {
  if (Status() == EOperationStatus::Failed || released_) return false;
  suspended_ = false;
  return true;
}

void SceneHandle::Stage() {
  if (released_) return FailLoad("handle released before the load completed");
  auto core = detail::Lock(core_);
  if (!core) return FailLoad("package destroyed");
  std::string error;
  auto acquired = core->AcquireByAddress(address_, SceneAsset::StaticClass(), true, true, &error);
  if (!acquired) return FailLoad(error);
  bundles_ = std::move(acquired->chain);
  entry_ = acquired->asset->name;
  asset_ = static_cast<SceneAsset*>(acquired->object);
  staged_ = true;
  SetProgress(0.9f);
}

void SceneHandle::Load() {
  if (released_) return FailLoad("handle released before the load completed");
  // Time may pass between Stage() and this call while the load is suspended, and the Ref reads
  // null if the package unloaded the asset meanwhile.
  if (!asset_) return FailLoad("scene asset '" + address_ + "' was unloaded before the scene was built");
  engine::Scenes::Register(address_, asset_->Description());
  scene_ = engine::Scenes::Load(address_, mode_);
  if (!scene_.IsValid()) return FailLoad("scene '" + address_ + "' could not be loaded");
  Succeed();
}

void SceneHandle::Step() {
  if (!staged_) {
    Stage();
    if (IsDone()) return;
  }
  if (!suspended_) Load();
}

// suspended_ is not consulted here, so forcing completion builds the scene even without
// UnSuspend().
void SceneHandle::CompleteNow() {
  if (!staged_) Stage();
  if (!IsDone()) Load();
}

void SceneHandle::OnRelease() {
  if (!entry_.empty() && !bundles_.empty()) bundles_.back()->ReleaseAsset(entry_);
  entry_.clear();
  asset_.Reset();
}

// --- RawFileHandle -----------------------------------------------------------

void RawFileHandle::Resolve(std::vector<uint8_t> data, std::string path) {
  data_ = std::move(data);
  path_ = std::move(path);
  Succeed();
}

void RawFileHandle::Reject(std::string error) { FailLoad(std::move(error)); }

void RawFileHandle::Step() {
  auto core = detail::Lock(core_);
  if (!core) return Reject("package destroyed");
  std::string error;
  auto acquired = core->AcquireByAddress(address_, AssetObject::StaticClass(), false, false, &error);
  if (!acquired) return Reject(error);
  auto& bundle = *acquired->chain.back();
  const BundleIndexEntry* entry = bundle.view.Find(acquired->asset->name);
  if (!entry) return Reject("bundle " + bundle.name + " has no entry '" + acquired->asset->name + "'");
  auto payload = bundle.view.Payload(*entry);
  bundles_ = std::move(acquired->chain);
  // The payload is copied into the handle, so data_ does not depend on the bundle's memory.
  Resolve(std::vector<uint8_t>(payload.begin(), payload.end()), bundle.path);
}

}  // namespace assets
