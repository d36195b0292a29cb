#pragma once
// The application-architecture root: systems registered by interface type and
// one typed event bus. `Architecture<T>` gives each root type one instance,
// created the first time `T::Interface()` is called.
#include <memory>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/kit/event_bus.h"
#include "platform/kit/system.h"

namespace kit {

class IArchitecture {
 public:
  virtual ~IArchitecture() = default;
  IArchitecture(const IArchitecture&) = delete;
  IArchitecture& operator=(const IArchitecture&) = delete;

  // Registers `system` under IFace, replacing a system registered there before.
  // While the root is being created the system is initialised after the root's
  // Init, in registration order; afterwards it is initialised here, at once.
  template <class IFace>
  void RegisterSystem(std::shared_ptr<IFace> system) {
    static_assert(std::is_base_of_v<ISystem, IFace>, "a system interface derives from kit::ISystem");
    if (!system) return;
    ISystem* base = system.get();
    systems_[std::type_index(typeid(IFace))] = std::shared_ptr<void>(system, system.get());
    AdoptSystem(base, std::move(system));
  }

  // The system registered under exactly IFace, or null.
  template <class IFace>
  std::shared_ptr<IFace> GetSystem() const {
    auto it = systems_.find(std::type_index(typeid(IFace)));
    if (it == systems_.end()) return nullptr;
    return std::static_pointer_cast<IFace>(it->second);
  }

  template <class E>
  UnRegisterHandle RegisterEvent(std::function<void(const E&)> handler) {
    return events_.Register<E>(std::move(handler));
  }

  // Synchronous: every handler of exactly E has run when this returns. An
  // exception from a handler reaches the caller (see EventBus).
  template <class E>
  void SendEvent(const E& event) {
    events_.Send<E>(event);
  }

  template <class E>
  void SendEvent() {
    events_.Send<E>(E{});
  }

  EventBus& Events() { return events_; }

  // The systems still alive, in the order they were first initialised.
  std::vector<std::shared_ptr<ISystem>> SystemsInInitOrder() const;

 protected:
  IArchitecture() = default;

  // Runs the root's Init, then gives each system registered so far its root
  // and initialises it, in registration order. Systems registered by those
  // OnInit calls join the end of the queue.
  void Create();

  virtual void Init() = 0;

 private:
  void AdoptSystem(ISystem* system, std::shared_ptr<void> keepAlive);
  void InitSystem(ISystem* system, const std::shared_ptr<void>& keepAlive);

  enum class Phase { Fresh, Creating, Ready };
  Phase phase_ = Phase::Fresh;
  std::unordered_map<std::type_index, std::shared_ptr<void>> systems_;
  // Systems waiting for their first Init while the root is being created.
  std::vector<std::pair<ISystem*, std::shared_ptr<void>>> pending_;
  std::vector<std::pair<ISystem*, std::weak_ptr<void>>> initOrder_;
  EventBus events_;
};

template <class T>
class Architecture : public IArchitecture {
 public:
  // The root, created on first call. The instance is published before Init
  // runs, so Init and the systems' OnInit may call Interface() themselves.
  static IArchitecture* Interface() {
    if (!instance_) {
      instance_.reset(new T());
      instance_->Create();
    }
    return instance_.get();
  }

  static bool Exists() { return instance_ != nullptr; }

  // Drops the root, its systems and every handler, so the next Interface()
  // creates a fresh one.
  static void ResetForTests() { instance_.reset(); }

 protected:
  Architecture() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace kit
