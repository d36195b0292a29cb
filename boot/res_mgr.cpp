/*
 * Serves scene objects from the named pool: creation pops by name, and DestroyByCache pushes back
 * under a name. Destroy only destroys or forgets, so an object meant for reuse must go through
 * DestroyByCache first.
 */
#include "boot/res_mgr.h"

#include "runtime/pools/pool_game_object.h"

using Core::Pool::PoolGameObject;

engine::SceneObject* ResMgr::Instantiate(const std::string& name, engine::Vector3, engine::Quaternion,
                                         engine::SceneObject*) {
  return PoolGameObject::Singleton().Pop(name);
}

engine::SceneObject* ResMgr::Instantiate(const std::string& name, engine::SceneObject* parent) {
  return Instantiate(name, engine::Vector3::Zero(), engine::Quaternion::Identity(), parent);
}

engine::SceneObject* ResMgr::Instantiate(const std::string& name, engine::SceneObject*, bool) {
  return PoolGameObject::Singleton().Pop(name);
}

void ResMgr::DestroyByCache(engine::SceneObject* object, const std::string& name) {
  PoolGameObject::Singleton().Push(object, name);
}

void ResMgr::Destroy(engine::SceneObject*& object, bool isCache) {
  // The test through Ref also catches a non-null pointer whose object is already destroyed.
  engine::Ref<engine::SceneObject> live(object);
  if (!live) {
    object = nullptr;
    return;
  }
  if (!isCache) PoolGameObject::DestroyOnFrame(live.Get());
  object = nullptr;
}
