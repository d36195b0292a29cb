#include "runtime/pools/game_object_cache.h"

#include "runtime/extensions/transform_extension_origin.h"

namespace Core::Pool {

void GameObjectCache::OnCreate() {
  SingletonMono<GameObjectCache>::OnCreate();
  GetTransform()->SetPosition(kParkingPosition);
  PrefabCache = GetTransform();
}

void GameObjectCache::Cache(engine::SceneObject* obj) {
  obj->SetActive(false);
  // A parking node that is gone keeps the object where it is.
  TransformExtensionOrigin::ResetParent(obj->Transform(), PrefabCache.Get());
}

}  // namespace Core::Pool
