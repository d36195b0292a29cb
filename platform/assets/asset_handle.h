#pragma once
// Handles to what the package loads. A handle holds its bundle (and the
// bundles that one depends on) loaded until Release(); UnloadUnusedAssets()
// then drops assets and bundles that no live handle holds.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/asset_object.h"
#include "platform/assets/operation.h"
#include "platform/engine/scene.h"

namespace assets {

namespace detail {
class PackageCore;
struct LoadedBundle;
}

class HandleBase : public Operation {
 public:
  ~HandleBase() override;
  const std::string& Address() const { return address_; }
  // Gives the bundle references back; the handle reads as released (and its
  // objects as null) from then on. A second call does nothing.
  void Release();
  bool IsValid() const { return !released_; }

 protected:
  // Gives back what a derived handle holds beyond the bundles.
  virtual void OnRelease() {}
  HandleBase(std::weak_ptr<detail::PackageCore> core, std::string address)
      : core_(std::move(core)), address_(std::move(address)) {}
  // Fails the load and says why in the engine log: the caller often sees only
  // a null asset.
  void FailLoad(std::string error);
  // The bundles this handle holds, dependencies first.
  std::vector<std::shared_ptr<detail::LoadedBundle>> bundles_;
  std::weak_ptr<detail::PackageCore> core_;
  std::string address_;
  bool released_ = false;
};

class AssetHandle : public HandleBase {
 public:
  AssetHandle(std::weak_ptr<detail::PackageCore> core, std::string address, const AssetClass& type)
      : HandleBase(std::move(core), std::move(address)), type_(&type) {}
  ~AssetHandle() override { Release(); }

  // The asset once succeeded; null before, on failure, after Release() and
  // once the package has unloaded it.
  ::assets::AssetObject* AssetObject() const;
  template <class T>
  T* GetAssetObject() const {
    auto* object = AssetObject();
    return object && object->IsA(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
  }
  const AssetClass& RequestedClass() const { return *type_; }

  // The callback receives this handle.
  void Completed(std::function<void(AssetHandle&)> callback);

  // Internal, for the package.
  void Resolve(std::vector<std::shared_ptr<detail::LoadedBundle>> bundles, ::assets::AssetObject* asset,
               std::string entry);
  void Reject(std::string error);

 protected:
  void Step() override;
  void CompleteNow() override;
  void OnRelease() override;

 private:
  void Load(bool async);
  void AfterRefetch(bool async);
  const AssetClass* type_;
  // The download of a damaged bundle file found by this load, and what was
  // wrong with it; the load is tried once more when the download succeeds.
  std::shared_ptr<Operation> refetch_;
  std::string damage_;
  std::string entry_;
  engine::Ref<::assets::AssetObject> asset_;
};

// A scene load: the scene is built when the load completes, unless it was
// started suspended, in which case it waits (at progress 0.9) for UnSuspend().
class SceneHandle : public HandleBase {
 public:
  SceneHandle(std::weak_ptr<detail::PackageCore> core, std::string address, engine::LoadMode mode,
              bool suspendLoad, uint32_t priority)
      : HandleBase(std::move(core), std::move(address)), mode_(mode), suspended_(suspendLoad),
        priority_(priority) {}
  ~SceneHandle() override { Release(); }

  // The scene once loaded; invalid before and on failure.
  const engine::Scene& SceneObject() const { return scene_; }
  bool UnSuspend();
  bool IsSuspended() const { return suspended_; }
  engine::LoadMode Mode() const { return mode_; }
  uint32_t Priority() const { return priority_; }

 protected:
  void Step() override;
  void CompleteNow() override;
  void OnRelease() override;

 private:
  void Stage();
  void Load();
  engine::LoadMode mode_;
  std::string entry_;
  engine::Ref<SceneAsset> asset_;
  bool suspended_;
  uint32_t priority_;
  bool staged_ = false;
  engine::Scene scene_;
};

// A raw file: the decoded payload of the entry at an address, whatever its kind.
class RawFileHandle : public HandleBase {
 public:
  RawFileHandle(std::weak_ptr<detail::PackageCore> core, std::string address)
      : HandleBase(std::move(core), std::move(address)) {}

  std::span<const uint8_t> GetRawFileData() const { return data_; }
  std::string GetRawFileText() const { return {data_.begin(), data_.end()}; }
  // The stored bundle file the entry was read from.
  const std::string& GetRawFilePath() const { return path_; }

  void Resolve(std::vector<uint8_t> data, std::string path);
  void Reject(std::string error);

 protected:
  void Step() override;

 private:
  std::vector<uint8_t> data_;
  std::string path_;
};

}  // namespace assets
