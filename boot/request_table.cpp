/*
 * Keeps requests in a vector for order and a map from address to slot for lookup; both change
 * together, so the indexed slots stay valid.
 */
#include "boot/request_table.h"

#include <unordered_set>

namespace GameFramework::CoreSystem {

void RequestTable::Reserve(size_t capacity) {
  entries_.reserve(capacity);
  index_.reserve(capacity);
}

std::shared_ptr<LoadRequest> RequestTable::Find(const std::string& address) const {
  auto it = index_.find(address);
  return it == index_.end() ? nullptr : entries_[it->second].second;
}

void RequestTable::Add(const std::string& address, std::shared_ptr<LoadRequest> request) {
  if (index_.contains(address)) return;
  // The size before the append is the new entry's slot.
  index_.emplace(address, entries_.size());
  entries_.emplace_back(address, std::move(request));
}

void RequestTable::Remove(const std::vector<std::string>& addresses) {
  if (addresses.empty()) return;
  std::unordered_set<std::string> gone(addresses.begin(), addresses.end());
  std::erase_if(entries_, [&](const Entry& e) { return gone.contains(e.first); });
  // Erasing shifts later entries, so slots are renumbered: removing b from a, b, c leaves c at 1,
  // not 2.
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

void RequestTable::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace GameFramework::CoreSystem
