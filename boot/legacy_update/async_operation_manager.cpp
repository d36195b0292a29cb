/*
 * Polls pending operations in passes. New ones land in a waiting list, the next pass moves them to
 * the working list and asks each one, and those finished, failed or removed meanwhile are gathered
 * first and erased once the loop is over.
 */
#include "boot/legacy_update/async_operation_manager.h"

#include <algorithm>

namespace Utils {
namespace {

template <class List, class T>
bool Contains(const List& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <class List, class T>
void Erase(List& list, const T& item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

std::shared_ptr<AsyncOperation> AsyncOperationManager::Add(std::function<bool()> check, std::function<void()> finish) {
  auto op = std::make_shared<AsyncOperation>(std::move(check), std::move(finish));
  Add(op);
  return op;
}

void AsyncOperationManager::Add(std::shared_ptr<AsyncOperation> op) {
  // A null pointer is dropped here, so a pass can use its entries without testing them.
  if (op) _waitingList.push_back(std::move(op));
}

void AsyncOperationManager::Remove(const std::shared_ptr<AsyncOperation>& op) {
  if (Contains(_removeList, op)) return;
  if (Contains(_waitingList, op)) Erase(_waitingList, op);
  if (Contains(_workingList, op)) {
    // Erasing during a pass would shift the entries under its index, so the removal is only noted
    // and carried out after the loop.
    if (_workingState) {
      _removeList.push_back(op);
    } else {
      Erase(_workingList, op);
    }
  }
}

void AsyncOperationManager::RunPass() {
  _workingList.insert(_workingList.end(), _waitingList.begin(), _waitingList.end());
  _waitingList.clear();
  _workingState = true;
  const size_t count = _workingList.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<AsyncOperation> op = _workingList[i];
    try {
      if (op->Check()) {
        op->Finish();
        _removeList.push_back(op);
      }
    } catch (...) {
      // A finish that throws is not tried again.
      _removeList.push_back(op);
    }
  }
  _workingState = false;
  for (const auto& op : _removeList) Erase(_workingList, op);
  _removeList.clear();
}

}  // namespace Utils
