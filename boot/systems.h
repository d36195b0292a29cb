#pragma once
// The interfaces under which the framework root registers its three systems.
#include <cstdint>
#include <memory>
#include <string>

#include "boot/asset_config.h"
#include "boot/load_request.h"
#include "platform/assets/asset_object.h"
#include "platform/assets/package.h"
#include "platform/assets/resource_downloader.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/kit/system.h"

namespace engine { class Transform; }

namespace GameFramework::CoreSystem {

// A system that has something to shut down at application quit.
class ICanDestroySystem {
 public:
  virtual ~ICanDestroySystem() = default;
  virtual void Destroy() = 0;
};

class IBravaAssetSystem : public virtual kit::ISystem {
 public:
  // The start-up routine: initialise the package and carry the road on to GameStart.
  virtual engine::Routine InitializePackage(AssetConfig config) = 0;
  virtual std::string PackageName() const = 0;
  virtual void SetPackageName(std::string name) = 0;
  virtual void UnloadUnusedAssets() = 0;
  virtual void ForceUnloadAllAssets() = 0;
  // The package of PackageName(); null before it exists.
  virtual std::shared_ptr<assets::Package> GetPackage() = 0;
};

class IHotUpdateSystem : public virtual kit::ISystem {
 public:
  // Runs the prepared downloader to its end; GameStart on success.
  virtual engine::Routine UpdateFiles(std::shared_ptr<assets::ResourceDownloaderOperation> downloader) = 0;
  // Sends GameStart: the assets are up to date.
  virtual void UpdateDone() = 0;
};

namespace detail {
// The clone as T: itself, or for a component type its first T.
template <class T>
T* CloneAs(engine::Object* clone) {
  if (!clone) return nullptr;
  if (auto* t = dynamic_cast<T*>(clone)) return t;
  if constexpr (std::is_base_of_v<engine::Component, T>) {
    if (auto* object = dynamic_cast<engine::SceneObject*>(clone)) return object->Get<T>();
  }
  return nullptr;
}
}  // namespace detail

class IResSystem : public virtual kit::ISystem {
 public:
  using RequestPtr = std::shared_ptr<LoadRequest>;

  // Blocks until the asset is loaded. One request per address, whatever the type.
  virtual RequestPtr LoadAsset(const std::string& name, const assets::AssetClass& type) = 0;
  template <class T>
  RequestPtr LoadAsset(const std::string& name) {
    return LoadAsset(name, T::StaticClass());
  }
  // Returns the address's request as it is, or starts a new one.
  virtual RequestPtr LoadAssetAsync(const std::string& name, const assets::AssetClass& type) = 0;
  template <class T>
  RequestPtr LoadAssetAsync(const std::string& name) {
    return LoadAssetAsync(name, T::StaticClass());
  }

  // Clones the loaded template and records the clone as an owner of `load`.
  // Null when there is no asset (or it cannot be cloned).
  virtual engine::Object* Instantiate(const RequestPtr& load, engine::Vector3 position,
                                      engine::Quaternion rotation, engine::Transform* parent) = 0;
  // The parent form, with its error logs.
  virtual engine::Object* InstantiateUnder(const RequestPtr& load, engine::Transform* parent,
                                           bool worldPositionStays) = 0;
  template <class T>
  T* Instantiate(const RequestPtr& load) {
    return Instantiate<T>(load, engine::Vector3{}, engine::Quaternion::Identity());
  }
  template <class T>
  T* Instantiate(const RequestPtr& load, engine::Transform* parent) {
    return Instantiate<T>(load, parent, false);
  }
  template <class T>
  T* Instantiate(const RequestPtr& load, engine::Transform* parent, bool worldPositionStays) {
    return detail::CloneAs<T>(InstantiateUnder(load, parent, worldPositionStays));
  }
  template <class T>
  T* Instantiate(const RequestPtr& load, engine::Vector3 position, engine::Quaternion rotation) {
    return detail::CloneAs<T>(Instantiate(load, position, rotation, nullptr));
  }

  // Scene loads make no request; the routine ends when the scene is loaded.
  virtual engine::Routine LoadSceneAsync(const std::string& sceneName, engine::LoadMode mode, bool suspendLoad,
                                         uint32_t priority) = 0;
  virtual std::string ConvertAssetName(const std::string& path) = 0;
  virtual IBravaAssetSystem* BravaAssetSystem() = 0;
  // The per-frame pump, with the frame's scaled delta time in seconds.
  virtual void DoUpdate(float ftick) = 0;
};

}  // namespace GameFramework::CoreSystem
