/*
 * Supplies the parking step of the engine-object pools and the component push, which recycles a
 * component before parking it.
 */
#include "runtime/pools/pool_spawn_scene.h"

#include "runtime/errors.h"
#include "runtime/pools/game_object_cache.h"

namespace Core::Pool {

template <class TObject>
void PoolSpawnEngineObject<TObject>::Park(engine::SceneObject* obj) {
  GameObjectCache::Singleton()->Cache(obj);
}

// Park is defined only in this source file, so both element types are instantiated here for other
// files to link against.
template class PoolSpawnEngineObject<engine::SceneObject>;
template class PoolSpawnEngineObject<engine::Component>;

bool PoolSpawnComp::Push(const Item& item, bool isForcePush) {
  engine::Component* c = item.Get();
  if (!c) return false;
  auto* poolable = dynamic_cast<IObjectPool*>(c);
  if (!poolable) {
    throw runtime::ArgumentError("component " + c->Name() + " does not implement IObjectPool");
  }
  // Runs before the cap test, so a component refused by a full pool has been recycled too.
  poolable->OnRecycle();
  return ParkAndPush(item);
}

}  // namespace Core::Pool
