#pragma once
// The parking node of the pools: a root scene object named GameObjectCache
// far below the scene at (0, -10000, 0). Pooled scene objects wait under it,
// inactive. It dies with its scene, taking the parked objects along; the
// next push makes a new one.
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "runtime/singletons/singleton_mono.h"

namespace Core::Pool {

class GameObjectCache : public SingletonMono<GameObjectCache> {
 public:
  static constexpr std::string_view TypeFullName() { return "Core.Pool.GameObjectCache"; }
  static constexpr engine::Vector3 kParkingPosition{0, -10000, 0};

  GameObjectCache() : SingletonMono(engine::StepMask::None) {}

  // The parking node's transform (null once its scene is gone).
  static inline engine::Ref<engine::Transform> PrefabCache;

  // Deactivates the object and parks it under the node with a reset local pose.
  void Cache(engine::SceneObject* obj);

 protected:
  void OnCreate() override;
};

}  // namespace Core::Pool
