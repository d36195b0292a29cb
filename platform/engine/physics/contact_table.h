#pragma once
// The contact tables of the 3D and 2D worlds share one rule for a collider
// that goes away: its contacts leave the table at once and are handed back,
// so their exits can be sent without touching the table again.
#include <vector>

namespace engine::detail {

// Removes every contact that names `collider` on either side (the raw
// pointers kept for this, since the handles may already read as destroyed).
template <class Table, class Collider>
std::vector<typename Table::mapped_type> TakeContactsOf(Table& contacts, const Collider* collider) {
  std::vector<typename Table::mapped_type> ended;
  for (auto it = contacts.begin(); it != contacts.end();) {
    if (it->second.rawA == collider || it->second.rawB == collider) {
      ended.push_back(it->second);
      it = contacts.erase(it);
    } else {
      ++it;
    }
  }
  return ended;
}

}  // namespace engine::detail
