#pragma once
// Load requests by address, enumerated in insertion order.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "boot/load_request.h"

namespace GameFramework::CoreSystem {

class RequestTable {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<LoadRequest>>;

  void Reserve(size_t capacity);
  std::shared_ptr<LoadRequest> Find(const std::string& address) const;
  bool Contains(const std::string& address) const { return index_.contains(address); }
  // An address already there keeps its request.
  void Add(const std::string& address, std::shared_ptr<LoadRequest> request);
  // Removes these addresses, keeping the order of the rest.
  void Remove(const std::vector<std::string>& addresses);
  void Clear();

  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const Entry& At(size_t i) const { return entries_[i]; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace GameFramework::CoreSystem
