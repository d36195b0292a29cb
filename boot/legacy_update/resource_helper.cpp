/*
 * Loads assets from loose bundle files below AssetPath, which OnInit sets, and keeps opened
 * bundles in _dicAssetBundle. An absent entry there means not requested or failed, a null one that
 * a load is under way, any other an open bundle. The typed load calls funnel into LoadAsset, which
 * opens the bundle if needed and finishes in TakeAsset, either at once or through a wait
 * registered with AsyncOperationManager. Icon calls share one atlas, kept in _IconAtlas after its
 * first successful load.
 */
#include "boot/legacy_update/resource_helper.h"

#include <stdexcept>

#include "boot/legacy_update/async_operation_manager.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace Utils {

// Without an asset type in the Kind, TakeAsset accepts whatever the lookup by class returns;
// OfType adds a test for one exact type.
ResourceHelper::Kind ResourceHelper::PrefabKind() { return {&assets::TemplateAsset::StaticClass(), std::nullopt}; }
ResourceHelper::Kind ResourceHelper::TextKind() { return {&assets::TextAsset::StaticClass(), std::nullopt}; }
ResourceHelper::Kind ResourceHelper::ObjectKind() { return {&assets::AssetObject::StaticClass(), std::nullopt}; }
ResourceHelper::Kind ResourceHelper::OfType(assets::AssetType type) {
  return {&assets::AssetClassFor(type), type};
}

void ResourceHelper::OnInit() {
  _mode = ResourceLoadMode::Pack;
  _dicAssetPath.clear();
  _IconAtlas.reset();
  _dicAssetBundle.clear();
  AssetPath = engine::App::PersistentDataPath();
}

// A bundle that is not open, a missing asset and an asset of the wrong type all reach the callback
// as null. With loadFile false the asset is null too, and the call merely tells that the wait for
// the bundle is over.
void ResourceHelper::TakeAsset(const std::string& fileName, const std::string& bundleName,
                               const AssetCallback& callback, bool loadFile, Kind kind) {
  Asset asset;
  auto it = _dicAssetBundle.find(bundleName);
  if (loadFile && it != _dicAssetBundle.end() && it->second) {
    asset = it->second->LoadAsset(fileName, *kind.cls);
    if (asset && kind.type && asset->Type() != *kind.type) asset = nullptr;
  }
  if (callback) callback(asset);
}

void ResourceHelper::LoadAsset(const std::string& fileName, const std::string& bundleName, AssetCallback callback,
                               bool async, bool loadFile, Kind kind) {
  // In any other mode the callback is never called; LoadTextSync tells this case apart by its
  // flag.
  if (_mode != ResourceLoadMode::Pack) return;
  const std::string file = AssetPath + "/" + bundleName;
  if (_dicAssetBundle.find(bundleName) == _dicAssetBundle.end()) {
    // The null entry marks the load as under way before it starts, so further requests for this
    // bundle wait for it instead of opening the file again.
    _dicAssetBundle[bundleName] = nullptr;
    if (async) {
      auto request = assets::LooseBundles::LoadFromFileAsync(file);
      // The waiting closures hold the helper weakly: they neither keep it alive nor touch it once
      // it is gone.
      std::weak_ptr<ResourceHelper> self = s_instance;
      AsyncOperationManager::GetInstance()->Add([request] { return request->IsDone(); },
                                                [self, request, bundleName] {
                                                  auto helper = self.lock();
                                                  if (!helper) return;
                                                  // Either branch removes the null marker, which is
                                                  // the change that the ended test below waits for.
                                                  if (request->Bundle()) {
                                                    helper->_dicAssetBundle[bundleName] = request->Bundle();
                                                  } else {
                                                    helper->_dicAssetBundle.erase(bundleName);
                                                  }
                                                });
    } else {
      if (auto bundle = assets::LooseBundle::LoadFromFile(file)) {
        _dicAssetBundle[bundleName] = bundle;
      } else {
        // Not cached: a later request tries the file again.
        _dicAssetBundle.erase(bundleName);
        if (callback) callback(nullptr);
        return;
      }
    }
  }
  auto it = _dicAssetBundle.find(bundleName);
  // Reached by the asynchronous request just started, and by any request, synchronous ones
  // included, that meets a load still under way. A synchronous caller then returns before its
  // callback has run.
  if (it->second == nullptr) {
    std::weak_ptr<ResourceHelper> self = s_instance;
    auto ended = [self, bundleName] {
      auto helper = self.lock();
      // Reports the wait as over when the helper is gone, so that the entry does not stay with the
      // manager; the completion closure then does nothing.
      if (!helper) return true;
      auto found = helper->_dicAssetBundle.find(bundleName);
      return found == helper->_dicAssetBundle.end() || found->second != nullptr;
    };
    // TakeAsset looks the bundle up afresh, so a load that failed and erased its entry ends in a
    // null asset for each waiting caller.
    AsyncOperationManager::GetInstance()->Add(ended, [self, fileName, bundleName, callback, loadFile, kind] {
      auto helper = self.lock();
      if (!helper) return;
      helper->TakeAsset(fileName, bundleName, callback, loadFile, kind);
    });
    return;
  }
  TakeAsset(fileName, bundleName, callback, loadFile, kind);
}

void ResourceHelper::LoadPrefabAsync(const std::string& fileName, const std::string& bundleName,
                                     AssetCallback callback) {
  LoadAsset(fileName, bundleName, std::move(callback), true, true, PrefabKind());
}

ResourceHelper::Asset ResourceHelper::LoadPrefabSync(const std::string& fileName, const std::string& bundleName) {
  return LoadKindSync(fileName, bundleName, PrefabKind());
}

void ResourceHelper::LoadTextAssetAsync(const std::string& fileName, const std::string& bundleName,
                                        AssetCallback callback) {
  LoadAsset(fileName, bundleName, std::move(callback), true, true, TextKind());
}

// Returns "" when the callback did not run during the call, which happens outside Pack mode or
// while the bundle is still loading asynchronously. A callback that did run without a text asset
// leads to an exception.
std::string ResourceHelper::LoadTextSync(const std::string& fileName, const std::string& bundleName) {
  // The callback may come later, from the poller, after this call returned.
  auto result = std::make_shared<std::pair<bool, Asset>>(false, nullptr);
  LoadAsset(fileName, bundleName, [result](Asset asset) { *result = {true, std::move(asset)}; }, false, true,
            TextKind());
  auto [called, received] = *result;
  if (!called) return "";
  // The cast of a null asset is null as well, so a bundle that could not be opened also ends in
  // the throw.
  auto* text = dynamic_cast<assets::TextAsset*>(received.get());
  if (!text) throw std::runtime_error("LoadTextSync: no text asset " + fileName + " in bundle " + bundleName);
  return std::string(text->Text());
}

void ResourceHelper::LoadKindAsync(const std::string& fileName, const std::string& bundleName, Kind kind,
                                   AssetCallback callback) {
  LoadAsset(fileName, bundleName, std::move(callback), true, true, kind);
}

// Null can mean a failed load or one still pending. The result is held by shared_ptr because the
// callback may write to it after this call has returned.
ResourceHelper::Asset ResourceHelper::LoadKindSync(const std::string& fileName, const std::string& bundleName,
                                                   Kind kind) {
  auto received = std::make_shared<Asset>();
  LoadAsset(fileName, bundleName, [received](Asset asset) { *received = std::move(asset); }, false, true, kind);
  return *received;
}

// obj is overwritten even when the result is false, either with null or with an asset already
// destroyed.
bool ResourceHelper::LoadAssetSync(const std::string& fileName, const std::string& bundleName, Kind kind,
                                   Asset& obj) {
  obj = LoadKindSync(fileName, bundleName, kind);
  return obj && !obj->IsDestroyed();
}

// A missing atlas and an unknown icon name give the same outcome: a log line and a null sprite.
std::shared_ptr<engine::Sprite> ResourceHelper::IconFromKept(const std::string& iconName) {
  std::shared_ptr<engine::Sprite> sprite = _IconAtlas ? _IconAtlas->GetSprite(iconName) : nullptr;
  if (!sprite) engine::EngineLog::Info("<color=#ffff00>资源" + iconName + "加载失败</color>");
  return sprite;
}

void ResourceHelper::LoadIconAsync(const std::string& iconName, const std::string& atlasName,
                                   const std::string& bundleName, SpriteCallback callback) {
  // Once an atlas is kept, atlasName and bundleName are ignored and the callback runs before this
  // call returns.
  if (_IconAtlas) {
    auto sprite = IconFromKept(iconName);
    if (callback) callback(sprite);
    return;
  }
  std::weak_ptr<ResourceHelper> self = s_instance;
  LoadAsset(atlasName, bundleName, [self, iconName, callback](Asset asset) {
    auto helper = self.lock();
    if (!helper) return;
    // Tested again because several icon requests may have been waiting together; the first atlas
    // to arrive is kept.
    if (!helper->_IconAtlas) helper->_IconAtlas = std::dynamic_pointer_cast<assets::SpriteAtlasAsset>(asset);
    auto sprite = helper->IconFromKept(iconName);
    if (callback) callback(sprite);
  }, true, true, OfType(assets::AssetType::Atlas));
}

std::shared_ptr<engine::Sprite> ResourceHelper::LoadIconSync(const std::string& iconName,
                                                             const std::string& atlasName,
                                                             const std::string& bundleName) {
  // A failed load leaves _IconAtlas null, so the next call tries again.
  if (!_IconAtlas) {
    Asset atlas = LoadKindSync(atlasName, bundleName, OfType(assets::AssetType::Atlas));
    _IconAtlas = std::dynamic_pointer_cast<assets::SpriteAtlasAsset>(atlas);
  }
  return IconFromKept(iconName);
}

// Fetches the atlas ahead of the first icon request; it reports nothing to the caller, and failure
// leaves later icon calls to load an atlas themselves.
void ResourceHelper::LoadAtlas() {
  if (_IconAtlas) return;
  std::weak_ptr<ResourceHelper> self = s_instance;
  LoadAsset("Dynamic", "icon", [self](Asset asset) {
    auto helper = self.lock();
    if (helper && !helper->_IconAtlas) helper->_IconAtlas = std::dynamic_pointer_cast<assets::SpriteAtlasAsset>(asset);
  }, true, true, OfType(assets::AssetType::Atlas));
}

// Opens the bundle without taking an asset from it. The callback receives null whether or not the
// bundle opened, so it signals the end of the wait, not success.
void ResourceHelper::LoadSceneAsync(const std::string& sceneName, const std::string& bundleName,
                                    AssetCallback callback) {
  LoadAsset(sceneName, bundleName, std::move(callback), true, false, ObjectKind());
}

std::vector<std::string> ResourceHelper::GetFileNamesByBundleName(const std::string& bundleName) {
  // An unknown bundle is opened on the calling thread and kept for later loads. One whose
  // asynchronous load is still under way is not waited for: its null entry leads to the exception
  // below.
  if (_dicAssetBundle.find(bundleName) == _dicAssetBundle.end()) {
    if (auto bundle = assets::LooseBundle::LoadFromFile(AssetPath + "/" + bundleName)) {
      _dicAssetBundle[bundleName] = bundle;
    }
  }
  auto it = _dicAssetBundle.find(bundleName);
  if (it == _dicAssetBundle.end() || !it->second) {
    throw std::runtime_error("GetFileNamesByBundleName: bundle " + bundleName + " is not open");
  }
  std::vector<std::string> names;
  for (const std::string& stored : it->second->GetAllAssetNames()) names.push_back(assets::LooseBundles::BareName(stored));
  return names;
}

// Neither _dicAssetBundle nor _IconAtlas is cleared here, so the bundles and the atlas they hold
// stay referenced.
void ResourceHelper::UnloadResources(bool onlyUnused) {
  if (onlyUnused) assets::LooseBundles::UnloadUnusedAssets();
}

}  // namespace Utils
