#pragma once
// One function id's pending count and the badges watching it. Ids of 0 or
// below have a record but never hold badges.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

class RedDotItem;

class RedDotInfo {
 public:
  explicit RedDotInfo(int funcId) : funcId_(funcId) {}

  int funcId() const { return funcId_; }
  int count = 0;
  int MaxCount = 9999999;

  void SetMaxCount(int max) { MaxCount = max; }
  void AddRedItem(RedDotItem* item);
  void RemoveRedItem(RedDotItem* item);
  void SetRedCount(int v) { count = v; }
  void AddRed(int v) { count += v; }
  void RemoveRed(int v) { count = count - v > 0 ? count - v : 0; }
  void Clear() { count = 0; }
  // UpdateRedState of every badge still alive (over a snapshot: a badge's
  // update may change the list).
  void UpdateItems();

  // Badges by their component's instance id, in the order added.
  const std::vector<std::pair<int64_t, engine::Ref<RedDotItem>>>& items() const { return items_; }

 private:
  int funcId_;
  std::vector<std::pair<int64_t, engine::Ref<RedDotItem>>> items_;
};
