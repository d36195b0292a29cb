#include "platform/assets/asset_handle.h"

#include "platform/assets/package_core.h"

namespace assets {

HandleBase::~HandleBase() = default;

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

void AssetHandle::Reject(std::string error) { Fail(std::move(error)); }

void AssetHandle::Load(bool async) {
  if (released_) return Reject("handle released before the load completed");
  auto core = detail::Lock(core_);
  if (!core) return Reject("package destroyed");
  std::string error;
  auto acquired = core->AcquireByAddress(address_, *type_, async, true, &error);
  if (!acquired) return Reject(error);
  Resolve(std::move(acquired->chain), acquired->object, acquired->asset->name);
}

void AssetHandle::Step() { Load(true); }
void AssetHandle::CompleteNow() { Load(false); }

void AssetHandle::OnRelease() {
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
  if (released_) return Fail("handle released before the load completed");
  auto core = detail::Lock(core_);
  if (!core) return Fail("package destroyed");
  std::string error;
  auto acquired = core->AcquireByAddress(address_, SceneAsset::StaticClass(), true, true, &error);
  if (!acquired) return Fail(error);
  bundles_ = std::move(acquired->chain);
  entry_ = acquired->asset->name;
  asset_ = static_cast<SceneAsset*>(acquired->object);
  staged_ = true;
  SetProgress(0.9f);
}

void SceneHandle::Load() {
  if (released_) return Fail("handle released before the load completed");
  if (!asset_) return Fail("scene asset '" + address_ + "' was unloaded before the scene was built");
  engine::Scenes::Register(address_, asset_->Description());
  scene_ = engine::Scenes::Load(address_, mode_);
  if (!scene_.IsValid()) return Fail("scene '" + address_ + "' could not be loaded");
  Succeed();
}

void SceneHandle::Step() {
  if (!staged_) {
    Stage();
    if (IsDone()) return;
  }
  if (!suspended_) Load();
}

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

void RawFileHandle::Reject(std::string error) { Fail(std::move(error)); }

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
  Resolve(std::vector<uint8_t>(payload.begin(), payload.end()), bundle.path);
}

}  // namespace assets
