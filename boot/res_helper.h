#pragma once
// Typed loads over ResMgr with a fixed extension per asset kind (the given
// name followed by ".prefab", ".mp3", ".asset", ".png", ".mat", or the
// caller's own for texts). As ResMgr loads nothing, the synchronous forms
// give null and the asynchronous ones never call back. Main thread only: the
// name is built in one shared text buffer. Scripts do not reach it.
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

class ResHelper {
 public:
  template <class T>
  using Callback = std::function<void(T*)>;

  static int LoadPrefabAsync(const std::string& assetName, Callback<engine::SceneObject> callback);
  static engine::SceneObject* LoadPrefabSync(const std::string& assetName);
  static void LoadTextAssetAsync(const std::string& assetName, const std::string& extension,
                                 Callback<engine::Object> callback);
  static const char* LoadTextSync(const std::string& assetName, const std::string& extension);
  static void LoadAudioAsync(const std::string& assetName, Callback<engine::Object> callback);
  static engine::Object* LoadAudioSync(const std::string& assetName);
  static void LoadCurveAsync(const std::string& assetName, Callback<engine::Object> callback);
  static engine::Object* LoadCurveSync(const std::string& assetName);
  static void LoadSpriteAsync(const std::string& assetName, Callback<engine::Object> callback);
  static engine::Object* LoadSpriteSync(const std::string& assetName);
  static void LoadSkeloSkeletonDataAssetAsync(const std::string& assetName, Callback<engine::Object> callback);
  static engine::Object* LoadSkeloSkeletonDataAssetSync(const std::string& assetName);
  static void LoadMaterialAsync(const std::string& assetName, Callback<engine::Object> callback);
  static engine::Object* LoadMaterialSync(const std::string& assetName);
  static void LoadNavMeshDataAsync(const std::string& assetName, Callback<engine::Object> callback);
  static engine::Object* LoadNavMeshDataSync(const std::string& assetName);

  // The file name a load asks ResMgr for.
  static const std::string& FileName(const std::string& assetName, const std::string& extension);

 private:
  static std::string strBuilder;
};
