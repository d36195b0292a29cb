#pragma once
// A typed event bus: handlers are registered per event type and a send calls
// every handler of exactly that type, synchronously, in registration order.
//
// Dispatch rules (all on the main thread):
// - A send covers the handlers registered when it started. A handler registered
//   during a send is not called by that send (a nested send started later does
//   call it).
// - A handler unregistered during a send is not called afterwards by any send in
//   progress. Its function object is kept until the outermost send of that type
//   returns, so a handler may unregister itself while it runs.
// - Sends are re-entrant: a handler may send any event, the same type included.
// - An exception thrown by a handler propagates to the sender; the handlers after
//   it in that send are not called and the bus stays consistent.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/kit/unregister_handle.h"

namespace kit {

namespace detail {

class HandlerListBase {
 public:
  virtual ~HandlerListBase() = default;
  virtual void Remove(std::uint64_t id) = 0;
  virtual bool Contains(std::uint64_t id) const = 0;
};

template <class E>
class HandlerList final : public HandlerListBase {
 public:
  void Add(std::uint64_t id, std::function<void(const E&)> handler) {
    slots_.push_back(Slot{id, true, std::move(handler)});
  }

  void Remove(std::uint64_t id) override {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->id != id || !it->alive) continue;
      if (sending_ > 0) {
        // Erasing now would move slots under a running send.
        it->alive = false;
        hasDead_ = true;
      } else {
        slots_.erase(it);
      }
      return;
    }
  }

  bool Contains(std::uint64_t id) const override {
    for (const Slot& slot : slots_) {
      if (slot.id == id && slot.alive) return true;
    }
    return false;
  }

  void Send(const E& event) {
    SendScope scope(*this);
    // A deque keeps element references stable under push_back, and nothing is
    // erased while a send runs, so indices below `count` stay valid.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot& slot = slots_[i];
      if (slot.alive) slot.handler(event);
    }
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Slot& slot : slots_) n += slot.alive ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::uint64_t id;
    bool alive;
    std::function<void(const E&)> handler;
  };

  // Tracks send depth; the outermost send drops the slots unregistered meanwhile,
  // also when a handler threw.
  class SendScope {
   public:
    explicit SendScope(HandlerList& list) : list_(list) { ++list_.sending_; }
    ~SendScope() {
      if (--list_.sending_ == 0 && list_.hasDead_) list_.DropDead();
    }
    SendScope(const SendScope&) = delete;
    SendScope& operator=(const SendScope&) = delete;

   private:
    HandlerList& list_;
  };

  void DropDead() {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.alive; });
    hasDead_ = false;
  }

  std::deque<Slot> slots_;
  int sending_ = 0;
  bool hasDead_ = false;
};

// The handler lists of one bus. Handles keep a weak reference to it, so a handle
// that outlives its bus unregisters nothing and does not dangle.
class EventTable {
 public:
  template <class E>
  HandlerList<E>& ListFor() {
    auto& slot = lists_[std::type_index(typeid(E))];
    if (!slot) slot = std::make_unique<HandlerList<E>>();
    return static_cast<HandlerList<E>&>(*slot);
  }

  template <class E>
  HandlerList<E>* FindList() const {
    auto it = lists_.find(std::type_index(typeid(E)));
    return it == lists_.end() ? nullptr : static_cast<HandlerList<E>*>(it->second.get());
  }

  HandlerListBase* Find(std::type_index type) const {
    auto it = lists_.find(type);
    return it == lists_.end() ? nullptr : it->second.get();
  }

  std::uint64_t NextId() { return ++lastId_; }

 private:
  // Lists are never erased, so a list stays put while a send runs over it even
  // when a handler registers a new event type.
  std::unordered_map<std::type_index, std::unique_ptr<HandlerListBase>> lists_;
  std::uint64_t lastId_ = 0;
};

}  // namespace detail

class EventBus {
 public:
  EventBus() : table_(std::make_shared<detail::EventTable>()) {}
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  template <class E>
  UnRegisterHandle Register(std::function<void(const E&)> handler) {
    static_assert(std::is_same_v<E, std::decay_t<E>>, "register with the plain event type");
    if (!handler) return {};
    const std::uint64_t id = table_->NextId();
    table_->ListFor<E>().Add(id, std::move(handler));
    return UnRegisterHandle(table_, std::type_index(typeid(E)), id);
  }

  // Calls the handlers registered for exactly E; handlers of base or derived
  // types are not called. With no handler the send does nothing.
  template <class E>
  void Send(const E& event) {
    if (auto* list = table_->FindList<E>()) list->Send(event);
  }

  template <class E>
  std::size_t HandlerCount() const {
    auto* list = table_->FindList<E>();
    return list ? list->Count() : 0;
  }

 private:
  std::shared_ptr<detail::EventTable> table_;
};

}  // namespace kit
