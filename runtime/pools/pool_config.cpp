/*
 * Answers cap and reserve lookups from constants: names are searched in a small table, types are
 * compared with one manager type, and a miss falls back to the header's defaults. The pool
 * managers ask for both numbers when they look up or create a pool, and for the cap again in
 * ResetMaxCount.
 */
#include "runtime/pools/pool_config.h"

#include "runtime/pools/pool_component.h"

namespace Core::Pool {
namespace {

struct NameEntry {
  std::string_view name;
  int max;
  int init;
};
// A listed name overrides both defaults together; TestModel yields 32 and 16, an unlisted name
// kDefaultMax and kDefaultInit.
constexpr NameEntry kNameEntries[] = {{"TestModel", 32, 16}};

struct TypeEntry {
  int max;
  int init;
};
constexpr TypeEntry kComponentManagerEntry = {1024, 32};

const NameEntry* FindName(std::string_view name) {
  for (const NameEntry& e : kNameEntries)
    if (e.name == name) return &e;
  return nullptr;
}

bool IsComponentManager(std::type_index type) { return type == std::type_index(typeid(PoolComponent)); }

}  // namespace

int PoolNameManagerConfig::GetMaxCount(std::string_view name) {
  const NameEntry* e = FindName(name);
  return e ? e->max : kDefaultMax;
}

int PoolNameManagerConfig::GetInitCount(std::string_view name) {
  const NameEntry* e = FindName(name);
  return e ? e->init : kDefaultInit;
}

int PoolTypeManagerConfig::GetMaxCount(std::type_index type) {
  return IsComponentManager(type) ? kComponentManagerEntry.max : kDefaultMax;
}

int PoolTypeManagerConfig::GetInitCount(std::type_index type) {
  return IsComponentManager(type) ? kComponentManagerEntry.init : kDefaultInit;
}

}  // namespace Core::Pool
