#pragma once
// The pools' caps: a default per manager kind and per-key entries. Fixed at
// start-up.
#include <string>
#include <string_view>
#include <typeindex>

namespace Core::Pool {

struct PoolNameManagerConfig {
  static constexpr int kDefaultMax = 32;
  static constexpr int kDefaultInit = 16;
  static int GetMaxCount(std::string_view name);
  static int GetInitCount(std::string_view name);
};

struct PoolTypeManagerConfig {
  static constexpr int kDefaultMax = 1024;
  static constexpr int kDefaultInit = 16;
  // The entries are keyed by the component manager's own type, so no item
  // type matches them.
  static int GetMaxCount(std::type_index type);
  static int GetInitCount(std::type_index type);
};

}  // namespace Core::Pool
