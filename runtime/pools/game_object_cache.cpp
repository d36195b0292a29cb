#include "runtime/pools/game_object_cache.h"

#include "runtime/pools/pool_reparent.h"

namespace Core::Pool {

void GameObjectCache::OnCreate() {
  SingletonMono<GameObjectCache>::OnCreate();
  GetTransform()->SetPosition(kParkingPosition);
  PrefabCache = GetTransform();
}

void GameObjectCache::Cache(engine::SceneObject* obj) {
  obj->SetActive(false);
  detail::ResetParent(obj->Transform(), PrefabCache.Get());
}

}  // namespace Core::Pool
