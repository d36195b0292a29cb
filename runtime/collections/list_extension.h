#pragma once
// Constant-time removal from a list whose order does not matter: the last
// element takes the removed one's place.
#include <algorithm>
#include <cstddef>
#include <vector>

class ListExtension {
 public:
  // Removes the first element equal to item; false when there is none.
  template <typename T>
  static bool FastRemove(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    return FastRemoveAt(list, static_cast<long long>(it - list.begin()));
  }

  // False (and no change) for an index outside the list.
  template <typename T>
  static bool FastRemoveAt(std::vector<T>& list, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size()) return false;
    auto slot = static_cast<size_t>(index);
    if (slot != list.size() - 1) list[slot] = std::move(list.back());
    list.pop_back();
    return true;
  }
};

// Call forms that read like the list's own operations.
template <typename T>
bool FastRemove(std::vector<T>& list, const T& item) {
  return ListExtension::FastRemove(list, item);
}
template <typename T>
bool FastRemoveAt(std::vector<T>& list, long long index) {
  return ListExtension::FastRemoveAt(list, index);
}
