#pragma once
// A string-keyed table of typed callbacks. Each key holds one list of
// callbacks of one argument type T, fixed by the first registration under the
// key; sending a T under the key calls them at once, in registration order,
// on the caller's stack. Main thread only; no lock.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "runtime/action.h"
#include "runtime/singletons/singleton_base.h"

// The type of the table's values.
class IMessageData {
 public:
  virtual ~IMessageData() = default;
};

template <typename T>
class MessageData final : public IMessageData {
 public:
  // The combined callback: an immutable list replaced on every change, so a
  // send in progress keeps the list it started with. Null when empty.
  using Multicast = std::shared_ptr<const std::vector<Action<T>>>;

  // An empty action gives an entry with no callback.
  explicit MessageData(Action<T> action)
      : MessageEvents(action ? std::make_shared<const std::vector<Action<T>>>(1, std::move(action)) : nullptr) {}

  Multicast MessageEvents;
};

class MessageManager : public SingletonBase<MessageManager> {
 public:
  MessageManager() { Init(); }

  void Init() override { dicMessages.clear(); }

  // A key made for another type ignores the call silently.
  template <typename T>
  void Register(const std::string& key, Action<T> action) {
    auto it = dicMessages.find(key);
    if (it == dicMessages.end()) {
      dicMessages.emplace(key, std::make_unique<MessageData<T>>(std::move(action)));
      return;
    }
    auto* data = As<T>(*it->second);
    if (data && action) {
      auto next = data->MessageEvents ? std::vector<Action<T>>(*data->MessageEvents) : std::vector<Action<T>>{};
      next.push_back(std::move(action));
      data->MessageEvents = std::make_shared<const std::vector<Action<T>>>(std::move(next));
    }
  }

  // Drops the last occurrence of the callback; the entry itself stays.
  template <typename T>
  void Remove(const std::string& key, const Action<T>& action) {
    auto it = dicMessages.find(key);
    if (it == dicMessages.end()) return;
    auto* data = As<T>(*it->second);
    if (!data || !data->MessageEvents) return;
    const auto& current = *data->MessageEvents;
    for (size_t i = current.size(); i-- > 0;) {
      if (!(current[i] == action)) continue;
      std::vector<Action<T>> next(current);
      next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
      data->MessageEvents = next.empty() ? nullptr : std::make_shared<const std::vector<Action<T>>>(std::move(next));
      return;
    }
  }

  // A throwing callback ends the send; the error reaches the caller.
  template <typename T>
  void Send(const std::string& key, const T& data) {
    auto it = dicMessages.find(key);
    if (it == dicMessages.end()) return;
    auto* entry = As<T>(*it->second);
    if (!entry) return;
    typename MessageData<T>::Multicast snapshot = entry->MessageEvents;  // callbacks may change the entry
    if (!snapshot) return;
    for (const auto& callback : *snapshot) callback(data);
  }

  // True also for an entry whose callbacks were all removed.
  bool Has(const std::string& key) const { return dicMessages.count(key) != 0; }
  void Clear() { dicMessages.clear(); }

 private:
  template <typename T>
  static MessageData<T>* As(IMessageData& entry) {
    return typeid(entry) == typeid(MessageData<T>) ? static_cast<MessageData<T>*>(&entry) : nullptr;
  }

  std::unordered_map<std::string, std::unique_ptr<IMessageData>> dicMessages;
};
