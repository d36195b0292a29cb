/*
 * Routes each name to its own TSpawn, made on first use with the caps configured for that name.
 * Popping, pushing, the cap test and the destruction of items are left to that pool; this class
 * only finds it and converts between raw pointers and engine handles.
 */
#pragma once
// Pools of scene objects keyed by name, in a process-wide singleton.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/object.h"
#include "runtime/pools/pool_config.h"
#include "runtime/pools/pool_type.h"
#include "runtime/singletons/singleton_base.h"

namespace Core::Pool {

template <class TManager, class TSpawn, class TEntity>
class PoolNameManager : public SingletonBase<TManager> {
 public:
  // Nothing when the pool is empty (or held only destroyed objects).
  TEntity* Pop(const std::string& name) { return GetOrAddSpawn(name)->Pop().Get(); }

  // The pool's result is dropped, so the caller is not told of a refusal; PoolSpawnGameObject
  // destroys an object that its full pool refuses.
  void Push(TEntity* item, const std::string& name) {
    GetOrAddSpawn(name)->Push(engine::Ref<TEntity>(item), false);
  }
  void Push(engine::Ref<TEntity>& item, const std::string& name) {
    Push(item.Get(), name);
    item.Reset();
  }

  TSpawn* GetOrAddSpawn(const std::string& name) {
    auto it = _pools.find(name);
    if (it != _pools.end()) return it->second.get();
    auto spawn = std::make_unique<TSpawn>();
    spawn->Init(PoolType::Of<TEntity>(), PoolNameManagerConfig::GetMaxCount(name),
                PoolNameManagerConfig::GetInitCount(name));
    // The map owns the pool through a unique_ptr, so the returned pointer survives rehashing and
    // stays valid until ClearAll.
    return _pools.emplace(name, std::move(spawn)).first->second.get();
  }

  void SetMaxCount(const std::string& name, int maxCount) { GetOrAddSpawn(name)->SetMaxCount(maxCount); }
  void SetDebugMaxCount(const std::string& name, int) {}
  int GetCurCount(const std::string& name) const {
    auto it = _pools.find(name);
    return it == _pools.end() ? 0 : it->second->CurCount();
  }
  int TypeCount() const { return static_cast<int>(_pools.size()); }
  void ResetMaxCount() {
    for (auto& [name, spawn] : _pools) spawn->SetMaxCount(PoolNameManagerConfig::GetMaxCount(name));
  }

  void Dispose() override { ClearAll(); }

 protected:
  PoolNameManager() { _pools.reserve(256); }

 private:
  // Clear must come before the map is emptied: it hands each item to DestroyItem, while dropping a
  // pool alone would only discard handles and leave parked objects in the scene.
  void ClearAll() {
    for (auto& [name, spawn] : _pools) spawn->Clear();
    _pools.clear();
  }

  std::unordered_map<std::string, std::unique_ptr<TSpawn>> _pools;
};

}  // namespace Core::Pool
