#pragma once
// The download runner: runs the prepared whole-package download and ends the
// start-up road by sending GameStart.
#include "boot/framework_events.h"
#include "boot/systems.h"

namespace GameFramework::CoreSystem {

class HotUpdateSystem : public kit::AbstractSystem, public IHotUpdateSystem {
 public:
  void UpdateDone() override;
  // The handler of PatchOperationStart, an event nothing sends.
  void InitializePackage(const PatchOperationStart&) {}

 protected:
  void OnInit() override;
};

}  // namespace GameFramework::CoreSystem
