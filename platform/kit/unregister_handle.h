#pragma once
// The handle a handler registration returns. It removes that one handler, at
// once or when a scene object is destroyed. Copies refer to the same handler;
// unregistering twice, or after the bus is gone, does nothing.
#include <cstdint>
#include <memory>
#include <typeindex>

namespace engine {
class SceneObject;
}

namespace kit {

namespace detail {
class EventTable;
}

class UnRegisterHandle {
 public:
  UnRegisterHandle() = default;
  UnRegisterHandle(std::weak_ptr<detail::EventTable> table, std::type_index type, std::uint64_t id)
      : table_(std::move(table)), type_(type), id_(id) {}

  void UnRegister() const;
  // True while the handler is registered on a live bus.
  bool IsRegistered() const;

  // Removes the handler when `object` is destroyed (immediately or at the end of
  // the frame). A null or already destroyed object unregisters at once, since the
  // handler could otherwise never be removed.
  const UnRegisterHandle& UnRegisterWhenDestroyed(engine::SceneObject* object) const;

 private:
  std::weak_ptr<detail::EventTable> table_;
  std::type_index type_ = std::type_index(typeid(void));
  std::uint64_t id_ = 0;
};

}  // namespace kit
