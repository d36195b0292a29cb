#pragma once
// A list of callbacks run together (a button's onClick, an event-trigger
// entry). Invoke runs a copy of the list, so callbacks may add or remove
// listeners; one that throws is logged and the rest still run.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/engine_log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  int AddListener(std::function<void(Args...)> fn) {
    const int id = nextId_++;
    if (fn) listeners_.emplace_back(id, std::move(fn));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Removes every listener the predicate picks (a caller that keeps no ids,
  // such as a script naming its function again).
  template <class Pred>
  void RemoveListenersWhere(Pred pick) {
    std::erase_if(listeners_, [&pick](const auto& l) { return pick(l.second); });
  }
  int Count() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        EngineLog::Exception(e);
      }
    }
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
