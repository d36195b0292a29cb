#pragma once
// The controller role: a component (or any object) that talks to an
// architecture root. It names its root; the helpers reach systems and events
// through it.
#include <functional>
#include <memory>
#include <utility>

#include "platform/kit/architecture.h"

namespace kit {

class IController {
 public:
  virtual ~IController() = default;
  virtual IArchitecture* GetArchitecture() const = 0;

 protected:
  template <class IFace>
  std::shared_ptr<IFace> GetSystem() const {
    return GetArchitecture()->template GetSystem<IFace>();
  }

  template <class E>
  UnRegisterHandle RegisterEvent(std::function<void(const E&)> handler) const {
    return GetArchitecture()->template RegisterEvent<E>(std::move(handler));
  }

  template <class E>
  void SendEvent(const E& event) const {
    GetArchitecture()->template SendEvent<E>(event);
  }
};

}  // namespace kit
