#pragma once
// An event that runs a list of callbacks (a button's onClick, an event-
// trigger entry, a long press's onPress).
//
// Two kinds of listener: persistent ones, authored in a scene description
// (a target engine object, one of its named actions, see event_actions.h,
// and the action's fixed argument; copied with remapped targets when the
// object is cloned), and run-time ones that code and scripts add. Invoke
// runs the persistent listeners in order (a destroyed target is skipped),
// then a copy of the run-time list, so callbacks may add or remove
// listeners; one that throws is logged and the rest still run.
// RemoveAllListeners removes the run-time listeners only.
//
// Authored form of a field holding an event:
//   "onClick": [{"target": {"component": "panel", "type": "UIButtonAudio"}, "method": "Play"},
//               {"target": {"object": "panel/tip"}, "method": "SetActive", "argument": false}]
#include <algorithm>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine_log.h"
#include "platform/engine/ui/event_actions.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  nlohmann::json argument;  // null: the action takes none
  EventActions::Call call;
};

// Reads the authored list above; throws FieldError naming the fault.
std::vector<PersistentCall> ReadPersistentCalls(const nlohmann::json& v);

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
  // Run-time listeners.
  int Count() const { return static_cast<int>(listeners_.size()); }

  // Persistent listeners. Adding one throws FieldError when the target has no such action.
  void AddPersistentListener(Object& target, std::string method, nlohmann::json argument = nullptr) {
    EventActions::Call call = EventActions::Bind(target, method, argument);
    persistent_.push_back({Ref<Object>(&target), std::move(method), std::move(argument), std::move(call)});
  }
  void SetPersistentCalls(std::vector<PersistentCall> calls) { persistent_ = std::move(calls); }
  const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }
  int PersistentCount() const { return static_cast<int>(persistent_.size()); }
  // A clone's copy: the persistent listeners, targets inside the clone remapped.
  template <class Map>
  void CopyPersistentFrom(const UIEvent& from, const Map& map) {
    persistent_ = from.persistent_;
    for (PersistentCall& p : persistent_) p.target = map.Remap(p.target);
  }
  // Both kinds replaced by another event's (a script assigning an event).
  void ReplaceWith(const UIEvent& other) {
    persistent_ = other.persistent_;
    listeners_ = other.listeners_;
    nextId_ = std::max(nextId_, other.nextId_);  // ids stay unique
  }
  void Clear() {
    persistent_.clear();
    listeners_.clear();
  }

  void Invoke(Args... args) const {
    auto persistent = persistent_;
    for (PersistentCall& p : persistent) {
      Object* target = p.target.Get();
      if (!target) continue;
      Guard([&] { p.call(*target); });
    }
    auto copy = listeners_;
    for (auto& entry : copy) Guard([&] { entry.second(args...); });
  }

 private:
  template <class F>
  static void Guard(F&& run) {
    try {
      run();
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    }
  }

  std::vector<PersistentCall> persistent_;
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
