#pragma once
// The script-facing loader: loads assets by name through the resource system
// with a completion callback, as an awaitable task or as a bare request; says
// who owns each load (recorded on the shared request when the load
// completes); sets sprites and textures straight into UI targets; reads text
// from the application's built-in resources.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "boot/systems.h"
#include "platform/assets/asset_object.h"
#include "platform/assets/typed_assets.h"
#include "platform/engine/ui/ui_assets.h"
#include "platform/task/task.h"

namespace engine {
class Image;
class RawImage;
class Button;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace AAHelper {

class ResourceMgr {
 public:
  using Request = std::shared_ptr<GameFramework::CoreSystem::LoadRequest>;
  using AssetCallback = std::function<void(assets::AssetObject*)>;

  static constexpr const char* kIconConfigName = "InScriptItemIconConfig";
  static constexpr const char* kLanguagePreference = "gameLanguageSetup";
  static constexpr float kParkedLocalX = 99999;

  ResourceMgr() = default;

  // The core callback load. On completion: `onwer` (if any) is recorded on
  // the request, then onCompleted gets the asset, or null without one. An
  // asset of another class than `type` is an error: logged, no callback.
  static void LoadAssetAsync(const std::string& name, const assets::AssetClass& type, engine::Object* onwer,
                             AssetCallback onCompleted);
  template <class T>
  static void LoadAssetAsync(const std::string& name, engine::Object* onwer, std::function<void(T*)> onCompleted) {
    LoadAssetAsync(name, T::StaticClass(), onwer,
                   [onCompleted = std::move(onCompleted)](assets::AssetObject* asset) {
                     if (onCompleted) onCompleted(static_cast<T*>(asset));
                   });
  }

  // Awaitable forms; none records an owner.
  static task::Task<Request> LoadAssetAsync(const std::string& name, const assets::AssetClass& type);
  template <class T>
  static task::Task<T*> LoadAssetAsync_Tessar(const std::string& name) {
    return AwaitLoad<T*>(name, T::StaticClass(), [](const Request& request) -> T* {
      auto* asset = request ? request->GetAssetObject() : nullptr;
      return asset && asset->IsA(T::StaticClass()) ? static_cast<T*>(asset) : nullptr;
    });
  }
  // onCompleted gets the request when the package load succeeded, else null.
  static void LoadAssetRequest(const std::string& name, std::function<void(Request)> onCompleted);
  static void LoadAssetRequest(const std::string& name, const assets::AssetClass& type,
                               std::function<void(Request)> onCompleted);
  // Owned by the application controller, which lives until its scene unloads.
  // The curve asset, the text asset, and the font of a font asset; null when
  // missing or of another kind.
  static task::Task<assets::CurveAsset*> LoadAniCurveAsync_Tessar(const std::string& name);
  static task::Task<assets::TextAsset*> LoadTextAssetAsync_Tessar(const std::string& name);
  static task::Task<std::shared_ptr<engine::Font>> LoadFontAsync_Tessar(const std::string& name);
  // The instance owns the template; it is parked at local x 99999.
  static task::Task<engine::SceneObject*> InstantiatePrefabAsync(const std::string& name);

  // Instantiation through the resource system (the instance owns the request).
  static engine::Object* Instantiate(const Request& load);
  static engine::Object* Instantiate(const Request& load, engine::Transform* parent);
  static engine::Object* Instantiate(const Request& load, engine::Transform* parent, bool worldPositionStays);
  static engine::Object* Instantiate(const Request& load, engine::Vector3 position, engine::Quaternion rotation,
                                     engine::Transform* parent);

  // Assets are released only by the clean-up pass once no owner holds them.
  static void ReleaseAsset(engine::Object*) {}
  static void DestroyInstantiatePrefab(engine::SceneObject* instance);

  // Typed callback loads: onCompleted only with an asset. All but the text
  // load do nothing for an empty name.
  static void LoadTextAssetAsync(const std::string& assetName, engine::Object* owner,
                                 std::function<void(assets::TextAsset*)> onCompleted);
  static void LoadAudioAsync(const std::string& assetName, engine::Object* owner, AssetCallback onCompleted);
  static void LoadCurveAsync(const std::string& assetName, engine::Object* owner, AssetCallback onCompleted);
  static void LoadSkeloSkeletonDataAssetAsync(const std::string& assetName, engine::Object* owner,
                                              AssetCallback onCompleted);
  static void LoadMaterialAsync(const std::string& assetName, engine::Object* owner, AssetCallback onCompleted);
  static void LoadNavMeshDataAsync(const std::string& assetName, engine::Object* owner, AssetCallback onCompleted);

  // Setters: the target owns the load; a target gone before the asset
  // arrives is left alone and onCompleted is not called.
  using SpriteCallback = std::function<void(const std::shared_ptr<engine::Sprite>&)>;
  static void SetSpriteAsync(engine::Image* target, const std::string& spName, SpriteCallback onCompleted,
                             bool setNativeSize = false);
  static void SetSpriteAsync(engine::Button* target, const std::string& spName, SpriteCallback onCompleted);
  static void SetSpriteAsync(engine::SpriteRenderer* target, const std::string& spName,
                             SpriteCallback onCompleted);
  // The raw image gets the texture asset's texture object.
  static void SetTextureAsync(engine::RawImage* target, const std::string& spName,
                              std::function<void(engine::Texture2D*)> onCompleted, bool setNativeSize = false);

  // The text of a built-in text resource; "" when there is none.
  static std::string Resource_LoadText(const std::string& assetName);

  // The icon name as the current language wants it. Throws when the icon
  // configuration is missing or malformed.
  static std::string OnLoadInScriptItemIconConfig(const std::string& spName);

  // Forgets the icon configuration and the resource system (tests).
  static void ResetForTests();

 private:
  static std::shared_ptr<GameFramework::CoreSystem::IResSystem> _resSystem();
  // Loads and calls back with the request once its package load completed
  // (at once when it already has).
  static void WhenLoaded(const std::string& name, const assets::AssetClass& type,
                         std::function<void(const Request&)> onDone);
  // The awaitable of a load: `complete` makes the result from the finished
  // request. An error raised while the load starts or completes completes
  // the task with that error, so an awaiting script rejects instead of
  // waiting for ever.
  template <class R, class Complete>
  static task::Task<R> AwaitLoad(const std::string& name, const assets::AssetClass& type, Complete complete) {
    task::TaskSource<R> source;
    try {
      WhenLoaded(name, type, [source, complete](const Request& request) mutable {
        try {
          source.SetResult(complete(request));
        } catch (...) {
          source.SetError(std::current_exception());
        }
      });
    } catch (...) {
      source.SetError(std::current_exception());
    }
    return source.GetTask();
  }
  static void LoadKind(const std::string& assetName, assets::AssetType kind, engine::Object* owner,
                       AssetCallback onCompleted);
  // Loads any asset owned by the application controller; the asset when it is a T.
  template <class T>
  static task::Task<T*> LoadOwned(const std::string& name);

  static inline std::weak_ptr<GameFramework::CoreSystem::IResSystem> __resSystem;
  static inline std::optional<std::unordered_map<std::string, bool>> ItemIconDict;
};

// A sprite object for a loaded sprite asset; its pixel size is read from a PNG
// header or a {"width","height"} description, else 0 x 0.
std::shared_ptr<engine::Sprite> SpriteFromAsset(const assets::AssetObject& asset);

}  // namespace AAHelper
