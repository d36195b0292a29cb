/*
 * Turns an asset name into a file name by adding an extension, then passes it to ResMgr.
 * Asynchronous loads wrap the caller's typed callback into the untyped completion ResMgr takes;
 * synchronous ones pass on its result, except for texts, which give null. Both build the name in
 * strBuilder, so a name lasts only until the next one is built.
 */
#include "boot/res_helper.h"

#include "boot/res_mgr.h"

std::string ResHelper::strBuilder = [] {
  std::string s;
  s.reserve(50);
  return s;
}();

// The result refers to the shared buffer, so copy it to keep it past the next call, and do not
// pass it back in as an argument: clearing the buffer would empty it first. The extension needs
// its own dot: "hero" and ".png" give "hero.png".
const std::string& ResHelper::FileName(const std::string& assetName, const std::string& extension) {
  strBuilder.clear();
  strBuilder.append(assetName).append(extension);
  return strBuilder;
}

namespace {
// The completion ResMgr would call: the asset when it is of the kind asked
// for, else null.
template <class T>
AssetLoadDelegate Typed(ResHelper::Callback<T> callback) {
  // The success flag is dropped, so the callback cannot tell a missing asset from one of another
  // kind: both arrive as null.
  return [callback](engine::Object* asset, bool) {
    if (callback) callback(dynamic_cast<T*>(asset));
  };
}
template <class T>
void Async(const std::string& name, const char* ext, ResHelper::Callback<T> callback) {
  ResMgr::LoadAsync(ResHelper::FileName(name, ext), Typed<T>(std::move(callback)));
}
engine::Object* Sync(const std::string& name, const char* ext) { return ResMgr::Load(ResHelper::FileName(name, ext)); }
}  // namespace

int ResHelper::LoadPrefabAsync(const std::string& n, Callback<engine::SceneObject> cb) {
  return ResMgr::LoadAsync(FileName(n, ".prefab"), Typed<engine::SceneObject>(std::move(cb)));
}
engine::SceneObject* ResHelper::LoadPrefabSync(const std::string& n) {
  return ResMgr::Load<engine::SceneObject>(FileName(n, ".prefab"));
}
void ResHelper::LoadTextAssetAsync(const std::string& n, const std::string& ext, Callback<engine::Object> cb) {
  ResMgr::LoadAsync(FileName(n, ext), Typed<engine::Object>(std::move(cb)));
}
const char* ResHelper::LoadTextSync(const std::string& n, const std::string& ext) {
  ResMgr::Load(FileName(n, ext));
  return nullptr;  // no text asset is ever found
}
void ResHelper::LoadAudioAsync(const std::string& n, Callback<engine::Object> cb) { Async(n, ".mp3", std::move(cb)); }
engine::Object* ResHelper::LoadAudioSync(const std::string& n) { return Sync(n, ".mp3"); }
// Curves, skeleton data and nav meshes share ".asset" and a plain engine::Object callback, so one
// name gives the same file for all three and the kind is not checked.
void ResHelper::LoadCurveAsync(const std::string& n, Callback<engine::Object> cb) { Async(n, ".asset", std::move(cb)); }
engine::Object* ResHelper::LoadCurveSync(const std::string& n) { return Sync(n, ".asset"); }
void ResHelper::LoadSpriteAsync(const std::string& n, Callback<engine::Object> cb) { Async(n, ".png", std::move(cb)); }
engine::Object* ResHelper::LoadSpriteSync(const std::string& n) { return Sync(n, ".png"); }
void ResHelper::LoadSkeloSkeletonDataAssetAsync(const std::string& n, Callback<engine::Object> cb) {
  Async(n, ".asset", std::move(cb));
}
engine::Object* ResHelper::LoadSkeloSkeletonDataAssetSync(const std::string& n) { return Sync(n, ".asset"); }
void ResHelper::LoadMaterialAsync(const std::string& n, Callback<engine::Object> cb) { Async(n, ".mat", std::move(cb)); }
engine::Object* ResHelper::LoadMaterialSync(const std::string& n) { return Sync(n, ".mat"); }
void ResHelper::LoadNavMeshDataAsync(const std::string& n, Callback<engine::Object> cb) { Async(n, ".asset", std::move(cb)); }
engine::Object* ResHelper::LoadNavMeshDataSync(const std::string& n) { return Sync(n, ".asset"); }
