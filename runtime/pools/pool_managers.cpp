/*
 * Has both scene-side managers ask for the shared parking node on construction, and destroys
 * queued scene objects in batches.
 */
#include "platform/engine/object.h"
#include "runtime/pools/game_object_cache.h"
#include "runtime/pools/pool_component.h"
#include "runtime/pools/pool_game_object.h"

namespace Core::Pool {

PoolComponent::PoolComponent() { SingletonMono<GameObjectCache>::Create(false); }

PoolGameObject::PoolGameObject() {
  SingletonMono<GameObjectCache>::Create(false);
  destoryObjs.reserve(256);
}

void PoolGameObject::DestroyOnFrame(engine::SceneObject* obj) {
  if (obj) engine::Destroy(obj);
}

// With destroyCount 3 and five entries queued, one call removes the last three and leaves two; a
// null entry still uses up a turn.
void PoolGameObject::DestroyPending() {
  for (int i = 0; i < destroyCount && !destoryObjs.empty(); ++i) {
    DestroyOnFrame(destoryObjs.back().Get());
    destoryObjs.pop_back();
  }
}

}  // namespace Core::Pool
