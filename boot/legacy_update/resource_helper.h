#pragma once
// The older bundle loader: assets straight out of bundle files in the
// persistent-data folder (the folder the asset-check updater fills), every
// opened bundle kept for the rest of the run. Each kind of asset has an
// asynchronous form (calls back at a fixed step) and a synchronous one
// (returns at once; none while an asynchronous open of the bundle runs).
// Waiting is done by AsyncOperationManager at fixed steps.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_object.h"
#include "platform/assets/loose_bundle.h"
#include "platform/assets/typed_assets.h"
#include "runtime/singletons/base_manager.h"

namespace Utils {

enum class ResourceLoadMode { Fast = 0, Pack = 1 };

class ResourceHelper : public BaseManager<ResourceHelper> {
 public:
  using Asset = std::shared_ptr<assets::AssetObject>;
  using AssetCallback = std::function<void(Asset)>;
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  // What a typed form asks for: the class, and for the byte-stored kinds the kind.
  struct Kind {
    const assets::AssetClass* cls;
    std::optional<assets::AssetType> type;
  };
  static Kind PrefabKind();
  static Kind TextKind();
  static Kind ObjectKind();
  static Kind OfType(assets::AssetType type);

  void LoadPrefabAsync(const std::string& fileName, const std::string& bundleName, AssetCallback callback);
  Asset LoadPrefabSync(const std::string& fileName, const std::string& bundleName);
  void LoadTextAssetAsync(const std::string& fileName, const std::string& bundleName, AssetCallback callback);
  // "" when no load completed during the call; throws std::runtime_error when
  // the load completed without a text asset.
  std::string LoadTextSync(const std::string& fileName, const std::string& bundleName);
  // The other kinds (font, animator, audio, animation clip, curve, sprite,
  // skeleton data, material, any object, navigation mesh) by their kind.
  void LoadKindAsync(const std::string& fileName, const std::string& bundleName, Kind kind, AssetCallback callback);
  Asset LoadKindSync(const std::string& fileName, const std::string& bundleName, Kind kind);
  bool LoadAssetSync(const std::string& fileName, const std::string& bundleName, Kind kind, Asset& obj);

  // The named pairs of the other kinds. Animator controllers and animation
  // clips have no kind of their own in bundles here: any asset of the name.
  void LoadFontAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::Font), std::move(c));
  }
  Asset LoadFontSync(const std::string& f, const std::string& b) {
    return LoadKindSync(f, b, OfType(assets::AssetType::Font));
  }
  void LoadAnimatorAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, ObjectKind(), std::move(c));
  }
  Asset LoadAnimatorSync(const std::string& f, const std::string& b) { return LoadKindSync(f, b, ObjectKind()); }
  void LoadAudioAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::Audio), std::move(c));
  }
  Asset LoadAudioSync(const std::string& f, const std::string& b) {
    return LoadKindSync(f, b, OfType(assets::AssetType::Audio));
  }
  void LoadAnimationClipAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, ObjectKind(), std::move(c));
  }
  Asset LoadAnimationClipSync(const std::string& f, const std::string& b) { return LoadKindSync(f, b, ObjectKind()); }
  void LoadCurveAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::Curve), std::move(c));
  }
  Asset LoadCurveSync(const std::string& f, const std::string& b) {
    return LoadKindSync(f, b, OfType(assets::AssetType::Curve));
  }
  void LoadSpriteAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::Sprite), std::move(c));
  }
  Asset LoadSpriteSync(const std::string& f, const std::string& b) {
    return LoadKindSync(f, b, OfType(assets::AssetType::Sprite));
  }
  void LoadSkeloSkeletonDataAssetAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::Skeleton), std::move(c));
  }
  Asset LoadSkeloSkeletonDataAssetSync(const std::string& f, const std::string& b) {
    return LoadKindSync(f, b, OfType(assets::AssetType::Skeleton));
  }
  void LoadMaterialAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::Material), std::move(c));
  }
  Asset LoadMaterialSync(const std::string& f, const std::string& b) {
    return LoadKindSync(f, b, OfType(assets::AssetType::Material));
  }
  void LoadObjectAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, ObjectKind(), std::move(c));
  }
  Asset LoadObjectSync(const std::string& f, const std::string& b) { return LoadKindSync(f, b, ObjectKind()); }
  void LoadNavMeshDataAsync(const std::string& f, const std::string& b, AssetCallback c) {
    LoadKindAsync(f, b, OfType(assets::AssetType::NavMesh), std::move(c));
  }

  void LoadIconAsync(const std::string& iconName, const std::string& atlasName, const std::string& bundleName,
                     SpriteCallback callback);
  std::shared_ptr<engine::Sprite> LoadIconSync(const std::string& iconName, const std::string& atlasName,
                                               const std::string& bundleName);
  void LoadAtlas();
  void LoadSceneAsync(const std::string& sceneName, const std::string& bundleName, AssetCallback callback);
  // Throws std::runtime_error when the bundle is still opening or cannot be opened.
  std::vector<std::string> GetFileNamesByBundleName(const std::string& bundleName);
  bool AssetExists(const std::string& assetName, const std::string& bundleName) const {
    return _mode == ResourceLoadMode::Pack;
  }
  void UnloadResources(bool onlyUnused);

  ResourceLoadMode Mode() const { return _mode; }
  std::shared_ptr<assets::SpriteAtlasAsset> IconAtlas() const { return _IconAtlas; }
  std::string AssetPath;

 protected:
  void OnInit() override;
  void OnRelease() override {}

 private:
  void LoadAsset(const std::string& fileName, const std::string& bundleName, AssetCallback callback, bool async,
                 bool loadFile, Kind kind);
  void TakeAsset(const std::string& fileName, const std::string& bundleName, const AssetCallback& callback,
                 bool loadFile, Kind kind);
  std::shared_ptr<engine::Sprite> IconFromKept(const std::string& iconName);

  ResourceLoadMode _mode = ResourceLoadMode::Fast;
  std::map<std::string, std::string> _dicAssetPath;
  std::shared_ptr<assets::SpriteAtlasAsset> _IconAtlas;
  // A bundle name maps to its bundle, or to null while it opens.
  std::map<std::string, std::shared_ptr<assets::LooseBundle>> _dicAssetBundle;
};

}  // namespace Utils
