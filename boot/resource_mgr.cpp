/*
 * Loads assets by name through the resource system and hands them on as callbacks, tasks, scene
 * objects or pictures set on a widget. Callback loads start in WhenLoaded; LoadAssetAsync adds the
 * owner and a class check, and LoadKind on top of it filters out null assets and wrong kinds.
 * Tasks turn the finished request into their result with a small converter. Widget setters hold
 * their target in a Ref, since it may be destroyed before the load ends. The resource system and
 * the icon table are fetched on first use and then remembered.
 */
#include "boot/resource_mgr.h"

#include <nlohmann/json.hpp>

#include "boot/core.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"
#include "runtime/player_prefs_ex.h"
#include "script/app_controller.h"

namespace AAHelper {

using engine::EngineLog;
using GameFramework::CoreSystem::IResSystem;
using GameFramework::CoreSystem::LoadRequest;

namespace {

// Children cleared by the scripts' utility library go back through this
// loader, so an instance that owned a template's request lets it go.
const bool kPrefabReleaserInstalled = [] {
  QuorvExtention::SetPrefabReleaser(&ResourceMgr::DestroyInstantiatePrefab);
  return true;
}();

const char* ClassName(const assets::AssetObject& asset) { return asset.Class().name.data(); }

// The payload of a bytes-kind asset (sprites, textures, ...), if any.
std::span<const uint8_t> PayloadOf(const assets::AssetObject& asset) {
  if (auto* bytes = dynamic_cast<const assets::BytesAsset*>(&asset)) return bytes->Bytes();
  if (auto* text = dynamic_cast<const assets::TextAsset*>(&asset)) return text->Bytes();
  return {};
}

// Needs at + 4 bytes in b. The shifted bytes are widened first, since a shift by 24 could overflow
// a signed int. Bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

bool LooksLikePng(std::span<const uint8_t> data) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length is tested first and covers the signature as well as the two 4-byte sizes
  // PixelSizeOf reads at 16 and 20, the last of which ends at 24.
  return data.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), data.begin());
}

engine::Vector2 PixelSizeOf(std::span<const uint8_t> data) {
  if (LooksLikePng(data))
    return {static_cast<float>(BigEndian32(data, 16)), static_cast<float>(BigEndian32(data, 20))};
  // Data that is not PNG may be JSON holding the size: {"width":64,"height":32} gives 64 by 32.
  // Exceptions are off, so broken or empty data yields a discarded value, which is not an object,
  // and the size becomes 0 by 0. A missing key reads as null and fails the number test.
  auto json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
  if (json.is_object() && json.value("width", nlohmann::json()).is_number() &&
      json.value("height", nlohmann::json()).is_number())
    return {json["width"].get<float>(), json["height"].get<float>()};
  return {0, 0};
}

}  // namespace

std::shared_ptr<engine::Sprite> SpriteFromAsset(const assets::AssetObject& asset) {
  const std::span<const uint8_t> payload = PayloadOf(asset);
  // A PNG sprite shows its picture; one that does not decode keeps its size
  // and shows as a plain rectangle.
  if (LooksLikePng(payload)) {
    std::string why;
    if (engine::Texture2D* texture = engine::Texture2D::FromPng(payload, asset.Name(), &why)) {
      return engine::Sprite::CreateOwning(asset.Name(), texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
    }
    EngineLog::Error("sprite '" + asset.Address() + "' is not a valid PNG: " + why);
  }
  return engine::Sprite::Create(asset.Name(), PixelSizeOf(payload));
}

// The system is held weakly, so this cache does not keep it alive; once it is gone the next call
// asks the core again. Callers use the result unchecked, so the core must provide the system
// before any load.
std::shared_ptr<IResSystem> ResourceMgr::_resSystem() {
  auto system = __resSystem.lock();
  if (!system) {
    system = GameFramework::Core::Interface()->GetSystem<IResSystem>();
    __resSystem = system;
  }
  return system;
}

void ResourceMgr::ResetForTests() {
  __resSystem.reset();
  ItemIconDict.reset();
}

// With no handle on the request, onDone runs at once inside this call and its exceptions reach the
// caller; otherwise it runs from the handle's completion. The lambda there holds the request,
// which keeps it alive until then.
void ResourceMgr::WhenLoaded(const std::string& name, const assets::AssetClass& type,
                             std::function<void(const Request&)> onDone) {
  Request request = _resSystem()->LoadAssetAsync(name, type);
  if (!request->AssetOpHandle) {
    onDone(request);
    return;
  }
  request->AssetOpHandle->Completed([request, onDone = std::move(onDone)](assets::AssetHandle&) {
    try {
      onDone(request);
    } catch (const std::exception& e) {
      // Raised inside the package's completion dispatch: logged here so the
      // other completions still run.
      EngineLog::Exception(e);
    }
  });
}

void ResourceMgr::LoadAssetAsync(const std::string& name, const assets::AssetClass& type, engine::Object* onwer,
                                 AssetCallback onCompleted) {
  // The owner may be destroyed while the load runs; it is then not recorded, but the callback
  // still runs.
  engine::Ref<engine::Object> owner(onwer);
  // Only the address of the type is kept, so the class object must outlive the load.
  const assets::AssetClass* wanted = &type;
  WhenLoaded(name, type, [owner, wanted, onCompleted = std::move(onCompleted)](const Request& request) {
    if (owner) request->Require(owner.Get());
    if (!onCompleted) return;
    // A missing asset reaches the callback as null, while one of the wrong class is logged and the
    // callback is not called.
    assets::AssetObject* asset = request->GetAssetObject();
    if (asset && !asset->IsA(*wanted)) {
      EngineLog::Error("invalid cast: the asset at " + request->GetAssetName() + " is a " + ClassName(*asset) +
                       ", not a " + std::string(wanted->name));
      return;
    }
    onCompleted(asset);
  });
}

task::Task<ResourceMgr::Request> ResourceMgr::LoadAssetAsync(const std::string& name,
                                                             const assets::AssetClass& type) {
  // The task gives the request rather than the asset, so it can be passed on to Instantiate, and
  // null when there is no asset.
  return AwaitLoad<Request>(name, type, [](const Request& request) -> Request {
    return request->GetAsset() ? request : nullptr;
  });
}

void ResourceMgr::LoadAssetRequest(const std::string& name, std::function<void(Request)> onCompleted) {
  LoadAssetRequest(name, assets::TemplateAsset::StaticClass(), std::move(onCompleted));
}

void ResourceMgr::LoadAssetRequest(const std::string& name, const assets::AssetClass& type,
                                   std::function<void(Request)> onCompleted) {
  WhenLoaded(name, type, [onCompleted = std::move(onCompleted)](const Request& request) {
    // Success is taken from the handle's status, and a request without a handle counts as failed.
    // The callback runs either way, with null for failure, and the asset's class is not checked
    // here.
    const bool succeeded =
        request->AssetOpHandle && request->AssetOpHandle->Status() == assets::EOperationStatus::Succeed;
    if (onCompleted) onCompleted(succeeded ? request : nullptr);
  });
}

// The load asks for the base class and the kind is checked afterwards, so an asset of another kind
// gives null. The app controller is recorded with the request, so callers name no owner.
template <class T>
task::Task<T*> ResourceMgr::LoadOwned(const std::string& name) {
  return AwaitLoad<T*>(name, assets::AssetObject::StaticClass(), [](const Request& request) -> T* {
    request->Require(AppController::Singleton());  // recorded also when the asset is missing
    assets::AssetObject* asset = request->GetAssetObject();
    return asset && asset->IsA(T::StaticClass()) ? static_cast<T*>(asset) : nullptr;
  });
}

task::Task<assets::CurveAsset*> ResourceMgr::LoadAniCurveAsync_Tessar(const std::string& name) {
  return LoadOwned<assets::CurveAsset>(name);
}

task::Task<std::shared_ptr<engine::Font>> ResourceMgr::LoadFontAsync_Tessar(const std::string& name) {
  return AwaitLoad<std::shared_ptr<engine::Font>>(
      name, assets::AssetObject::StaticClass(), [](const Request& request) -> std::shared_ptr<engine::Font> {
        request->Require(AppController::Singleton());
        assets::AssetObject* asset = request->GetAssetObject();
        return asset && asset->IsA(assets::FontAsset::StaticClass())
                   ? static_cast<assets::FontAsset*>(asset)->Font()
                   : nullptr;
      });
}

task::Task<assets::TextAsset*> ResourceMgr::LoadTextAssetAsync_Tessar(const std::string& name) {
  // The class is asked for and still checked at the end, since a request already there may have
  // been made for another type.
  return AwaitLoad<assets::TextAsset*>(name, assets::TextAsset::StaticClass(), [](const Request& request) {
    request->Require(AppController::Singleton());
    auto* asset = request->GetAssetObject();
    return asset && asset->IsA(assets::TextAsset::StaticClass()) ? static_cast<assets::TextAsset*>(asset) : nullptr;
  });
}

task::Task<engine::SceneObject*> ResourceMgr::InstantiatePrefabAsync(const std::string& name) {
  return AwaitLoad<engine::SceneObject*>(name, assets::TemplateAsset::StaticClass(), [](const Request& request) {
    engine::SceneObject* instance = nullptr;
    if (request->GetAsset()) instance = _resSystem()->Instantiate<engine::SceneObject>(request);
    // The position is read first so that only x changes: the new object is parked at kParkedLocalX
    // with its own y and z, and the caller has to move it into place.
    if (instance) {
      engine::Vector3 local = instance->Transform()->LocalPosition();
      local.x = kParkedLocalX;
      instance->Transform()->SetLocalPosition(local);
    }
    return instance;
  });
}

// This form and the one with a position return null quietly for a null request; the forms with
// only a parent go through InstantiateUnder, which logs a null parent and a missing asset.
engine::Object* ResourceMgr::Instantiate(const Request& load) {
  return _resSystem()->Instantiate(load, engine::Vector3{}, engine::Quaternion::Identity(), nullptr);
}

engine::Object* ResourceMgr::Instantiate(const Request& load, engine::Transform* parent) {
  return Instantiate(load, parent, false);
}

engine::Object* ResourceMgr::Instantiate(const Request& load, engine::Transform* parent, bool worldPositionStays) {
  return _resSystem()->InstantiateUnder(load, parent, worldPositionStays);
}

engine::Object* ResourceMgr::Instantiate(const Request& load, engine::Vector3 position, engine::Quaternion rotation,
                                         engine::Transform* parent) {
  return _resSystem()->Instantiate(load, position, rotation, parent);
}

// Does nothing for null or an object already marked destroyed. IsDestroyed is called through the
// pointer, so the memory must still be valid.
void ResourceMgr::DestroyInstantiatePrefab(engine::SceneObject* instance) {
  if (instance && !instance->IsDestroyed()) engine::Destroy(instance);
}

void ResourceMgr::LoadTextAssetAsync(const std::string& assetName, engine::Object* owner,
                                     std::function<void(assets::TextAsset*)> onCompleted) {
  EngineLog::Info("LoadTextAssetAsync assetName: " + assetName);
  LoadAssetAsync<assets::TextAsset>(assetName, owner, [onCompleted = std::move(onCompleted)](assets::TextAsset* asset) {
    if (asset && onCompleted) onCompleted(asset);
  });
}

// Asks for the base class so that the class test in LoadAssetAsync passes, then compares the kind
// itself. An empty name or a missing asset ends quietly and a wrong kind is logged, so onCompleted
// gets only a non-null asset of that kind. The image and texture setters rely on this.
void ResourceMgr::LoadKind(const std::string& assetName, assets::AssetType kind, engine::Object* owner,
                           AssetCallback onCompleted) {
  if (assetName.empty()) return;
  LoadAssetAsync(assetName, assets::AssetObject::StaticClass(), owner,
                 [kind, assetName, onCompleted = std::move(onCompleted)](assets::AssetObject* asset) {
                   if (!asset) return;
                   if (asset->Type() != kind) {
                     EngineLog::Error("invalid cast: the asset at " + assetName + " is a " +
                                      std::string(assets::AssetTypeName(asset->Type())) + ", not a " +
                                      std::string(assets::AssetTypeName(kind)));
                     return;
                   }
                   if (onCompleted) onCompleted(asset);
                 });
}

void ResourceMgr::LoadAudioAsync(const std::string& n, engine::Object* o, AssetCallback cb) {
  LoadKind(n, assets::AssetType::Audio, o, std::move(cb));
}
void ResourceMgr::LoadCurveAsync(const std::string& n, engine::Object* o, AssetCallback cb) {
  LoadKind(n, assets::AssetType::Curve, o, std::move(cb));
}
void ResourceMgr::LoadSkeloSkeletonDataAssetAsync(const std::string& n, engine::Object* o, AssetCallback cb) {
  LoadKind(n, assets::AssetType::Skeleton, o, std::move(cb));
}
void ResourceMgr::LoadMaterialAsync(const std::string& n, engine::Object* o, AssetCallback cb) {
  LoadKind(n, assets::AssetType::Material, o, std::move(cb));
}
void ResourceMgr::LoadNavMeshDataAsync(const std::string& n, engine::Object* o, AssetCallback cb) {
  LoadKind(n, assets::AssetType::NavMesh, o, std::move(cb));
}

// Picks the icon name for the stored language. A name listed as true gets a suffix: for "sword",
// language 1 gives "sword_tc", 0 gives "sword", and 2 or no stored value gives "sword_en". Names
// that are unlisted or listed as false stay unchanged.
std::string ResourceMgr::OnLoadInScriptItemIconConfig(const std::string& spName) {
  if (!ItemIconDict) {
    auto text = engine::BuiltinResources::LoadText(kIconConfigName);
    if (!text) throw runtime::NullReferenceError(std::string("built-in resource ") + kIconConfigName + " is missing");
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) throw runtime::FormatError(std::string(kIconConfigName) + " is not a JSON object");
    // Filled locally and moved over only when each value has passed, so a bad table throws, leaves
    // ItemIconDict unset, and the next call reads it again.
    std::unordered_map<std::string, bool> icons;
    for (auto& [key, value] : json.items()) {
      if (!value.is_boolean())
        throw runtime::FormatError(std::string(kIconConfigName) + ": the value of " + key + " is not a boolean");
      icons[key] = value.get<bool>();
    }
    ItemIconDict = std::move(icons);
  }
  auto it = ItemIconDict->find(spName);
  if (it == ItemIconDict->end() || !it->second) return spName;
  switch (PlayerPrefsEx::GetInt(kLanguagePreference, -1)) {
    case 0:
      return spName;
    case 1:
      return spName + "_tc";
    default:
      return spName + "_en";
  }
}

void ResourceMgr::SetSpriteAsync(engine::Image* target, const std::string& spName, SpriteCallback onCompleted,
                                 bool setNativeSize) {
  if (spName.empty() || !target || target->IsDestroyed()) return;
  const std::string name = OnLoadInScriptItemIconConfig(spName);
  engine::Ref<engine::Image> image(target);
  LoadKind(name, assets::AssetType::Sprite, target,
           [image, setNativeSize, onCompleted = std::move(onCompleted)](assets::AssetObject* asset) {
             // The image may have been destroyed during the load; then nothing is set and the
             // callback is skipped.
             engine::Image* live = image.Get();
             if (!live) return;
             auto sprite = SpriteFromAsset(*asset);
             live->sprite = sprite;
             if (setNativeSize) live->SetNativeSize();
             if (onCompleted) onCompleted(sprite);
           });
}

void ResourceMgr::SetSpriteAsync(engine::Button* target, const std::string& spName, SpriteCallback onCompleted) {
  if (!target || target->IsDestroyed()) return;
  if (auto* image = target->Get<engine::Image>()) SetSpriteAsync(image, spName, std::move(onCompleted), false);
}

void ResourceMgr::SetSpriteAsync(engine::SpriteRenderer* target, const std::string& spName,
                                 SpriteCallback onCompleted) {
  if (!target || target->IsDestroyed()) return;
  engine::Ref<engine::SpriteRenderer> renderer(target);
  // Goes past LoadKind and the icon table, so the name gets no language suffix, a null asset must
  // be tested for here, and a bytes asset of another kind is dropped without a log entry.
  LoadAssetAsync(spName, assets::BytesAsset::StaticClass(), target,
                 [renderer, onCompleted = std::move(onCompleted)](assets::AssetObject* asset) {
                   engine::SpriteRenderer* live = renderer.Get();
                   if (!asset || !live || asset->Type() != assets::AssetType::Sprite) return;
                   auto sprite = SpriteFromAsset(*asset);
                   live->SetSprite(sprite);
                   if (onCompleted) onCompleted(sprite);
                 });
}

void ResourceMgr::SetTextureAsync(engine::RawImage* target, const std::string& spName,
                                  std::function<void(engine::Texture2D*)> onCompleted, bool setNativeSize) {
  if (spName.empty() || !target || target->IsDestroyed()) return;
  engine::Ref<engine::RawImage> image(target);
  LoadKind(spName, assets::AssetType::Texture, target,
           [image, setNativeSize, onCompleted = std::move(onCompleted)](assets::AssetObject* asset) {
             engine::RawImage* live = image.Get();
             // The cast relies on LoadKind having let through only the texture kind. The name is
             // used as given, without the icon table's suffixes.
             engine::Texture2D* texture = static_cast<assets::TextureAsset*>(asset)->Texture();
             if (!live || !texture) return;
             live->texture = texture;
             if (setNativeSize) live->SetNativeSize();
             if (onCompleted) onCompleted(texture);
           });
}

std::string ResourceMgr::Resource_LoadText(const std::string& assetName) {
  // A missing text and an empty one both give "", so callers cannot tell them apart. The read is
  // synchronous and does not go through the resource system.
  return engine::BuiltinResources::LoadText(assetName).value_or("");
}

}  // namespace AAHelper
