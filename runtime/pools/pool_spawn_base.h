#pragma once
// One pool: a capped last-in-first-out stack of items of one type. H is the
// item handle (a shared pointer for plain records, an engine handle for
// scene objects and components). Every kept push and every logged pop
// writes a line while the pool kind's log switch is on (it starts on).
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/engine_log.h"
#include "runtime/pools/pool_log.h"
#include "runtime/pools/pool_type.h"

namespace Core::Pool {

template <class H>
class PoolSpawnBase {
 public:
  using Item = H;

  PoolSpawnBase() = default;
  PoolSpawnBase(const PoolSpawnBase&) = delete;
  PoolSpawnBase& operator=(const PoolSpawnBase&) = delete;
  virtual ~PoolSpawnBase() = default;

  std::string name;

  // Only the first call counts: it fixes the type and the cap.
  void Init(const PoolType& type, int maxCount = 4096, int initCount = 16) {
    if (type_.IsSet()) return;
    type_ = type;
    maxCount_ = maxCount;
    items_.reserve(initCount > 0 ? static_cast<size_t>(initCount) : 0);
  }

  // Empty: a new instance of the pool's type (nothing when the type cannot be
  // made); otherwise the top item, logged.
  virtual H Pop() {
    if (items_.empty()) return NewItem();
    return LoggedPop();
  }

  virtual std::string GetItemName(const H& item) { return type_.name; }

  // The logged push: refused (false, nothing logged) for a missing item or,
  // unless forced, when the pool is full.
  virtual bool Push(const H& item, bool isForcePush = false) {
    if (!item) return false;
    if (!isForcePush && CurCount() >= maxCount_) return false;
    items_.push_back(item);
    if (_isLog) LogPoolLine(kPushLine, GetItemName(item));
    return true;
  }

  virtual void DestroyItem(H& item) {}

  const std::vector<H>& Items() const { return items_; }
  int CurCount() const { return static_cast<int>(items_.size()); }
  int Count() const { return CurCount(); }
  int MaxCount() const { return maxCount_; }
  const PoolType& Type() const { return type_; }
  bool IsInit() const { return type_.IsSet(); }
  void SetMaxCount(int maxCount) { maxCount_ = maxCount; }
  void SetDebugMaxCount(int count) { debugMaxCount_ = count; }

  // Every kept item goes to DestroyItem.
  void Clear() {
    while (!items_.empty()) {
      H item = std::move(items_.back());
      items_.pop_back();
      DestroyItem(item);
    }
  }
  virtual void Dispose() { Clear(); }

 protected:
  static inline bool _isLog = true;

  // The top item without a log line; nothing when empty.
  virtual H PopExist() {
    if (items_.empty()) return H{};
    H item = std::move(items_.back());
    items_.pop_back();
    return item;
  }

  H LoggedPop() {
    H item = std::move(items_.back());
    items_.pop_back();
    if (_isLog) LogPoolLine(kPopLine, GetItemName(item));
    return item;
  }

  virtual H NewItem() {
    if constexpr (requires { typename H::element_type; }) {
      using V = typename H::element_type;
      if constexpr (std::is_default_constructible_v<V> && !std::is_abstract_v<V>) {
        return std::make_shared<V>();
      }
    }
    return H{};
  }

  std::vector<H>& MutableItems() { return items_; }

 private:
  PoolType type_;
  std::vector<H> items_;
  int maxCount_ = 4096;
  int debugMaxCount_ = -1;
  float logTime_ = 0;
};

}  // namespace Core::Pool
