#pragma once
// Pools of scene objects by name (the resource facade caches instances here).
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.h"
#include "runtime/pools/pool_name_manager.h"
#include "runtime/pools/pool_spawn_scene.h"

namespace Core::Pool {

class PoolGameObject : public PoolNameManager<PoolGameObject, PoolSpawnGameObject, engine::SceneObject> {
 public:
  static constexpr std::string_view TypeFullName() { return "Core.Pool.PoolGameObject"; }
  // Makes sure the parking node exists.
  PoolGameObject();

  void Init() override {}

  // Destroys the object at the end of the frame.
  static void DestroyOnFrame(engine::SceneObject* obj);

  int destroyCount = 3;
  std::vector<engine::Ref<engine::SceneObject>> destoryObjs;

 private:
  // Destroys up to destroyCount objects from the end of destoryObjs.
  void DestroyPending();
};

}  // namespace Core::Pool
