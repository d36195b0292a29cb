#pragma once
// A process-wide free list of dictionaries from K to V, one per pair of
// types, so that short-lived dictionaries can be reused instead of rebuilt.
// Ownership moves in and out: Push takes the caller's dictionary (and clears
// the caller's variable), Pop hands one back. Main thread only.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename K, typename V>
class CachedMap {
 public:
  using Map = std::unordered_map<K, V>;
  using MapPtr = std::unique_ptr<Map>;

  // The dictionary pushed last, or a new empty one.
  static MapPtr Pop() {
    if (pool_.empty()) return std::make_unique<Map>();
    MapPtr top = std::move(pool_.back());
    pool_.pop_back();
    return top;
  }

  // A set preList goes back first without being emptied, so it comes
  // straight back with its entries.
  static MapPtr Pop(MapPtr& preList) {
    if (preList) Push(preList, false);
    return Pop();
  }

  static void Push(MapPtr& preList, bool isReset = false) {
    if (preList) {
      if (isReset) preList->clear();
      pool_.push_back(std::move(preList));
    }
    preList.reset();
  }

  static void Dispose() { pool_.clear(); }

  static size_t PooledCount() { return pool_.size(); }

 private:
  static inline std::vector<MapPtr> pool_;
};
