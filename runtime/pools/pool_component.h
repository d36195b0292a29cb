#pragma once
// Pools of poolable components, keyed by their runtime type.
#include <string_view>

#include "runtime/pools/pool_spawn_scene.h"
#include "runtime/pools/pool_type_manger.h"

namespace Core::Pool {

class PoolComponent : public PoolTypeManger<PoolComponent, PoolSpawnComp> {
 public:
  static constexpr std::string_view TypeFullName() { return "Core.Pool.PoolComponent"; }
  // Makes sure the parking node exists.
  PoolComponent();
};

}  // namespace Core::Pool
