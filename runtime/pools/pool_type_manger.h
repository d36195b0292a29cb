/*
 * A push takes its key from the object's runtime type, while a pop uses the type asked for. An
 * object pushed through a base handle is therefore found only by popping its exact class, not a
 * base of it. Both paths reach CreateSpawn, which makes the pool on first use.
 */
#pragma once
// Pools keyed by runtime type, one per item type, in a process-wide
// singleton. Pushes go to the pool of the item's runtime type; a refused push
// is not reported.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "runtime/pools/pool_config.h"
#include "runtime/pools/pool_type.h"
#include "runtime/singletons/singleton_base.h"

namespace Core::Pool {

template <class TManager, class TSpawn>
class PoolTypeManger : public SingletonBase<TManager> {
 public:
  using Item = typename TSpawn::Item;

  // On an empty pool the result depends on TSpawn: PoolSpawnData makes a new U, PoolSpawnComp
  // returns null.
  template <class U>
  auto Pop() {
    return GetOrAddSpawn(PoolType::Of<U>())->template PopAs<U>();
  }
  Item Pop(const PoolType& type) { return GetOrAddSpawn(type)->Pop(); }

  // A missing item: nothing. The lvalue form clears the caller's handle.
  void Push(const Item& obj) {
    if (!obj) return;
    GetOrAddSpawn(TSpawn::RuntimeType(obj))->Push(obj, false);
  }
  void Push(Item& obj) {
    // The cast picks the const overload and so avoids endless recursion. The handle is cleared
    // afterwards whether or not the pool kept the item.
    Push(static_cast<const Item&>(obj));
    obj = Item{};
  }

  TSpawn* GetOrAddSpawn(const PoolType& type) {
    return CreateSpawn(type, PoolTypeManagerConfig::GetMaxCount(type.id),
                       PoolTypeManagerConfig::GetInitCount(type.id));
  }
  // The two counts matter only when the pool is created; a later call with other numbers returns
  // the existing pool unchanged.
  TSpawn* CreateSpawn(const PoolType& type, int limitCount = 1000000, int initCount = 10) {
    auto it = _pools.find(type.id);
    if (it != _pools.end()) return it->second.get();
    auto spawn = std::make_unique<TSpawn>();
    spawn->Init(type, limitCount, initCount);
    return _pools.emplace(type.id, std::move(spawn)).first->second.get();
  }

  template <class U>
  void SetMaxCount(int maxCount) {
    GetOrAddSpawn(PoolType::Of<U>())->SetMaxCount(maxCount);
  }
  template <class U>
  void SetDebugMaxCount(int) {}

  int GetCurCount(const PoolType& type) const {
    auto it = _pools.find(type.id);
    return it == _pools.end() ? 0 : it->second->CurCount();
  }
  template <class U>
  int GetCurCount() const {
    return GetCurCount(PoolType::Of<U>());
  }
  int TypeCount() const { return static_cast<int>(_pools.size()); }

  // Puts the configured caps back, undoing SetMaxCount; items above a lowered cap stay until
  // popped.
  void ResetMaxCount() {
    for (auto& [id, spawn] : _pools) spawn->SetMaxCount(PoolTypeManagerConfig::GetMaxCount(id));
  }

  void Dispose() override { ClearAll(); }

 protected:
  PoolTypeManger() { _pools.reserve(128); }

 private:
  // Each pool is cleared first so that its items pass through DestroyItem; pointers from
  // GetOrAddSpawn dangle after this.
  void ClearAll() {
    for (auto& [id, spawn] : _pools) spawn->Clear();
    _pools.clear();
  }

  std::unordered_map<std::type_index, std::unique_ptr<TSpawn>> _pools;
};

}  // namespace Core::Pool
