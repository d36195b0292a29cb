#pragma once
// The older static resource facade kept for the scripts: its loads load
// nothing (null results, completions never called, async ids 0), and its
// instantiation and destruction work only through the named scene-object
// pool (Core::Pool::PoolGameObject). Real loading goes through the resource
// system and AAHelper::ResourceMgr.
#include <functional>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

// The completion of LoadAsync: the asset (any object) and whether it loaded.
using AssetLoadDelegate = std::function<void(engine::Object* asset, bool isSuccess)>;

class ResMgr {
 public:
  static inline bool bInit = false;  // nothing reads or writes it

  static void Init() {}
  static void Reset() {}
  static void Update() {}
  static void PrintLog() {}
  static bool IsAssetExist(const std::string&) { return false; }
  static engine::Object* Load(const std::string&) { return nullptr; }
  template <class T>
  static T* Load(const std::string&) {
    return nullptr;
  }
  static int LoadAsync(const std::string&, AssetLoadDelegate) { return 0; }
  static void Cancel(int) {}
  static void RemoveAsyncId(int) {}
  static void LoadBundle(const std::string&) {}
  static void Release(const std::string&) {}
  static void Unload(const std::string&, bool) {}
  static void UnloadUnusedAssets() {}

  // A pooled object of that name as the pool gives it back (not moved or
  // re-parented); null when the pool has none, even for a name the package
  // holds.
  static engine::SceneObject* Instantiate(const std::string& name, engine::Vector3 position,
                                          engine::Quaternion rotation, engine::SceneObject* parent);
  static engine::SceneObject* Instantiate(const std::string& name, engine::SceneObject* parent);
  static engine::SceneObject* Instantiate(const std::string& name, engine::SceneObject* parent,
                                          bool worldPositionStays);
  // Hands the object to the pool of that name; the caller's reference stays.
  static void DestroyByCache(engine::SceneObject* object, const std::string& name);
  // Nothing for a null or destroyed object; without isCache the object is
  // destroyed at once, with it it is left alone. Either way the reference is
  // cleared.
  static void Destroy(engine::SceneObject*& object, bool isCache);
  // Destroy on a copy of the reference.
  static void DestroyNoRef(engine::SceneObject* object, bool isCache) { Destroy(object, isCache); }

 private:
  static void AddRef(const std::string&) {}
};
