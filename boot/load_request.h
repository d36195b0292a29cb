#pragma once
// One shared load of an asset address. Everybody who asks the resource system
// for the address gets the same request; the asset stays loaded while an
// owner of the request lives or a callback waits. Owners are held by weak
// reference only: an engine object counts as gone once destroyed, any other
// object once it has been reclaimed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_handle.h"
#include "platform/engine/object.h"

namespace GameFramework::CoreSystem {

class LoadRequest;

class ILoadRequest {
 public:
  virtual ~ILoadRequest() = default;
  virtual engine::Object* GetAsset() = 0;
  virtual bool HasCallback() const = 0;
  virtual void Invoke() = 0;
  virtual bool IsUnused(float ftick) = 0;
  virtual bool IsBadLoadRequest() const = 0;
  virtual const std::string& GetAssetName() const = 0;
  virtual void Release() = 0;
};

// A weak reference to an owner of a request.
class OwnerRef {
 public:
  static OwnerRef Of(engine::Object* object);
  static OwnerRef Of(const std::shared_ptr<const void>& object);

  // Reclaimed, or for an engine object destroyed.
  bool IsGone() const;
  // The owner while it lives; null once gone.
  const void* Target() const;

 private:
  engine::Ref<engine::Object> object_;
  std::weak_ptr<const void> shared_;
  const void* identity_ = nullptr;
  bool isEngineObject_ = false;
};

class LoadRequest : public ILoadRequest, public std::enable_shared_from_this<LoadRequest> {
 public:
  using Callback = std::function<void(LoadRequest&)>;

  LoadRequest(std::string name, std::shared_ptr<assets::AssetHandle> handle);
  LoadRequest(std::string name, std::shared_ptr<assets::AssetHandle> handle, Callback callback);

  // Whether the package load behind this request has completed.
  bool isDone() const;

  // The asset, cached on the first call after the load completed; a load that
  // completed without one marks the request bad.
  engine::Object* GetAsset() override;
  // GetAsset() as an asset object.
  assets::AssetObject* GetAssetObject();
  bool HasCallback() const override { return !callbackList.empty(); }
  // Calls the waiting callbacks in order, those added meanwhile included, then
  // forgets them.
  void Invoke() override;
  // Forgets owners that are gone; unused once none is left, no callback waits
  // and the load has completed.
  bool IsUnused(float ftick) override;
  bool IsBadLoadRequest() const override;
  const std::string& GetAssetName() const override { return mAssetName; }
  void Release() override;

  // Blocks until the package load has completed.
  void LoadImmediate();
  // Runs at the next clean-up pass that finds the asset present.
  void AddCallback(Callback callback);
  // Records an owner (null and repeats are ignored).
  void Require(engine::Object* owner);
  void Require(const std::shared_ptr<const void>& owner);
  // Forgets the first record of that owner.
  void Dequire(const void* owner);

  std::shared_ptr<assets::AssetHandle> AssetOpHandle;
  std::vector<Callback> callbackList;
  std::vector<OwnerRef> _requires;

 private:
  void AddOwner(OwnerRef owner);
  void DropGoneOwners();
  assets::AssetObject* HandleAsset() const;

  std::string mAssetName;
  engine::Ref<engine::Object> mAsset;
  bool isBadAssetLoad = false;
  float mUnUseTime = 0;  // kept with the record; nothing reads it
};

}  // namespace GameFramework::CoreSystem
