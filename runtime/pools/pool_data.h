#pragma once
// Pools of plain data records (the timer records use it).
#include <string_view>

#include "runtime/pools/pool_spawn_data.h"
#include "runtime/pools/pool_type_manger.h"

namespace Core::Pool {

class PoolData : public PoolTypeManger<PoolData, PoolSpawnData> {
 public:
  static constexpr std::string_view TypeFullName() { return "Core.Pool.PoolData"; }
  PoolData() = default;
};

}  // namespace Core::Pool
