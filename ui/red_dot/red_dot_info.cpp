/*
 * Keeps the list of badges for one function id and passes updates on to them; changing the count
 * does not update them, so the caller must follow with UpdateItems.
 */
#include "ui/red_dot/red_dot_info.h"

#include <algorithm>

#include "ui/red_dot/red_dot_item.h"

void RedDotInfo::AddRedItem(RedDotItem* item) {
  if (funcId_ <= 0 || !item) return;
  const int64_t id = item->InstanceId();
  // Adding a badge twice keeps its first place.
  for (const auto& [key, held] : items_) {
    if (key == id) return;
  }
  items_.emplace_back(id, item);
}

void RedDotInfo::RemoveRedItem(RedDotItem* item) {
  if (funcId_ <= 0 || !item) return;
  const int64_t id = item->InstanceId();
  std::erase_if(items_, [id](const auto& entry) { return entry.first == id; });
}

void RedDotInfo::UpdateItems() {
  auto snapshot = items_;
  for (auto& [id, item] : snapshot) {
    if (RedDotItem* live = item.Get()) live->UpdateRedState();
  }
}
