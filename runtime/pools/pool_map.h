/*
 * Keeps one capped stack per key, made on demand by GetOrAddSpawn. Pop, Push and SetMaxCount all
 * pass through it, so even popping an unseen key adds an entry. Each pool copies its cap when it
 * is made, taken from the optional dictionaries first and the constructor's numbers second.
 */
#pragma once
// Pools of plain objects of one type V keyed by K, with per-key caps.
#include <memory>
#include <unordered_map>

#include "runtime/pools/pool_spawn_base.h"

namespace Core::Pool {

template <class K, class V>
class PoolMap {
 public:
  using Item = std::shared_ptr<V>;
  using Spawn = PoolSpawnBase<Item>;

  explicit PoolMap(int initCount = 4, int maxCount = 32) : initCount(initCount), maxCount(maxCount) {
    _pools.reserve(64);
  }
  virtual ~PoolMap() = default;

  int initCount;
  int maxCount;
  std::unique_ptr<std::unordered_map<K, int>> initDict;
  std::unique_ptr<std::unordered_map<K, int>> maxDict;

  // Replaces both dictionaries whole. Pools that already exist keep their old caps until
  // ResetMaxCount runs.
  void SetInitConfig(std::unordered_map<K, int> init, std::unordered_map<K, int> max) {
    initDict = std::make_unique<std::unordered_map<K, int>>(std::move(init));
    maxDict = std::make_unique<std::unordered_map<K, int>>(std::move(max));
  }

  Item Pop(const K& key) { return GetOrAddSpawn(key)->Pop(); }
  void Push(const Item& item, const K& key) { GetOrAddSpawn(key)->Push(item, false); }
  void Push(Item& item, const K& key) {
    // The cast selects the const overload; without it this function would call itself without end.
    // The caller's handle is emptied even if a full pool refused the item.
    Push(static_cast<const Item&>(item), key);
    item.reset();
  }

  Spawn* GetOrAddSpawn(const K& key) {
    auto it = _pools.find(key);
    if (it != _pools.end()) return it->second.get();
    auto spawn = std::make_unique<Spawn>();
    spawn->Init(PoolType::Of<V>(), GetMaxCount(key), GetInitCount(key));
    return _pools.emplace(key, std::move(spawn)).first->second.get();
  }
  void SetMaxCount(const K& key, int max) { GetOrAddSpawn(key)->SetMaxCount(max); }
  void SetDebugMaxCount(const K&, int) {}
  // Looks the key up without GetOrAddSpawn, so asking for a count never creates a pool.
  int GetCurCount(const K& key) const {
    auto it = _pools.find(key);
    return it == _pools.end() ? 0 : it->second->CurCount();
  }
  int TypeCount() const { return static_cast<int>(_pools.size()); }
  // Overwrites caps set through SetMaxCount. Lowering a cap drops nothing: a stack of 10 with a
  // new cap of 4 keeps its 10 items and refuses pushes until pops bring it below 4.
  void ResetMaxCount() {
    for (auto& [key, spawn] : _pools) spawn->SetMaxCount(GetMaxCount(key));
  }
  int GetMaxCount(const K& key) const { return Lookup(maxDict, key, maxCount); }
  int GetInitCount(const K& key) const { return Lookup(initDict, key, initCount); }

  virtual void Dispose() { ClearAll(); }

 private:
  static int Lookup(const std::unique_ptr<std::unordered_map<K, int>>& dict, const K& key, int fallback) {
    if (!dict) return fallback;
    auto it = dict->find(key);
    return it == dict->end() ? fallback : it->second;
  }
  void ClearAll() {
    for (auto& [key, spawn] : _pools) spawn->Clear();
    _pools.clear();
  }

  std::unordered_map<K, std::unique_ptr<Spawn>> _pools;
};

}  // namespace Core::Pool
