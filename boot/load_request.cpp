/*
 * Keeps one asset load together with the owners that need it and the callbacks that wait for it.
 * Owners and callbacks are added at any time; Invoke drains the callbacks, and IsUnused drops dead
 * owners before it answers. The asset itself is fetched from the handle on demand and remembered
 * weakly. A request without a handle counts as completed and has no asset, so it reports itself as
 * bad.
 */
#include "boot/load_request.h"

#include <algorithm>
#include <exception>

#include "platform/engine/engine_log.h"

namespace GameFramework::CoreSystem {

OwnerRef OwnerRef::Of(engine::Object* object) {
  OwnerRef ref;
  ref.object_ = object;
  ref.identity_ = object;
  ref.isEngineObject_ = true;
  return ref;
}

OwnerRef OwnerRef::Of(const std::shared_ptr<const void>& object) {
  OwnerRef ref;
  ref.shared_ = object;
  ref.identity_ = object.get();
  return ref;
}

bool OwnerRef::IsGone() const { return isEngineObject_ ? object_.Get() == nullptr : shared_.expired(); }

// Answering null for a gone owner keeps a new object that reuses the old address from matching the
// stale record.
const void* OwnerRef::Target() const { return IsGone() ? nullptr : identity_; }

LoadRequest::LoadRequest(std::string name, std::shared_ptr<assets::AssetHandle> handle)
    : AssetOpHandle(std::move(handle)), mAssetName(std::move(name)) {}

LoadRequest::LoadRequest(std::string name, std::shared_ptr<assets::AssetHandle> handle, Callback callback)
    : LoadRequest(std::move(name), std::move(handle)) {
  AddCallback(std::move(callback));
}

bool LoadRequest::isDone() const { return !AssetOpHandle || AssetOpHandle->IsDone(); }

assets::AssetObject* LoadRequest::HandleAsset() const {
  return AssetOpHandle ? AssetOpHandle->AssetObject() : nullptr;
}

engine::Object* LoadRequest::GetAsset() {
  // While the load runs this gives null without marking the request; only a completed load that
  // yields nothing does. If the remembered object has been destroyed, the handle is asked again.
  if (mAsset.Get() || !isDone()) return mAsset.Get();
  mAsset = HandleAsset();
  if (!mAsset.Get()) isBadAssetLoad = true;
  return mAsset.Get();
}

assets::AssetObject* LoadRequest::GetAssetObject() { return dynamic_cast<assets::AssetObject*>(GetAsset()); }

void LoadRequest::Invoke() {
  // Index loop: a callback may append to the list, and those run in this call too.
  for (size_t i = 0; i < callbackList.size(); ++i) {
    // Called through a copy, since a callback that appends may reallocate the list and destroy the
    // function being run.
    Callback callback = callbackList[i];
    if (!callback) continue;
    try {
      callback(*this);
    } catch (const std::exception& e) {
      // One failing callback must not keep the others (or the pass) from running.
      engine::EngineLog::ExceptionText(std::string("load callback of ") + mAssetName + ": " + e.what());
    }
  }
  callbackList.clear();
}

void LoadRequest::DropGoneOwners() {
  std::erase_if(_requires, [](const OwnerRef& owner) { return owner.IsGone(); });
}

bool LoadRequest::IsUnused(float) {
  DropGoneOwners();
  // A waiting callback keeps the request in use even when no owner is left.
  if (!_requires.empty() || !callbackList.empty()) return false;
  return isDone();
}

bool LoadRequest::IsBadLoadRequest() const {
  return isBadAssetLoad || (isDone() && !mAsset.Get() && !HandleAsset());
}

void LoadRequest::Release() {
  if (AssetOpHandle) AssetOpHandle->Release();
}

// Only waits for the load; waiting callbacks stay queued until Invoke.
void LoadRequest::LoadImmediate() {
  if (AssetOpHandle && !AssetOpHandle->IsDone()) AssetOpHandle->WaitForAsyncComplete();
}

void LoadRequest::AddCallback(Callback callback) { callbackList.push_back(std::move(callback)); }

void LoadRequest::AddOwner(OwnerRef owner) {
  const void* target = owner.Target();
  // An owner already gone is not recorded.
  if (!target) return;
  for (const OwnerRef& held : _requires)
    if (held.Target() == target) return;
  _requires.push_back(std::move(owner));
}

void LoadRequest::Require(engine::Object* owner) {
  if (owner) AddOwner(OwnerRef::Of(owner));
}

void LoadRequest::Require(const std::shared_ptr<const void>& owner) {
  if (owner) AddOwner(OwnerRef::Of(owner));
}

void LoadRequest::Dequire(const void* owner) {
  if (!owner) return;
  auto it = std::find_if(_requires.begin(), _requires.end(),
                         [owner](const OwnerRef& held) { return held.Target() == owner; });
  if (it != _requires.end()) _requires.erase(it);
}

}  // namespace GameFramework::CoreSystem
