#pragma once
// The framework root: one per process, created on its first request. Its Init
// registers the resource system, the download runner and the asset-package
// system, which the kit then initialises once, in that order.
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/kit/architecture.h"

namespace engine { class Component; }

namespace GameFramework {

class Core : public kit::Architecture<Core> {
 public:
  // Copied from the boot object at its creation; read only by the start log line.
  static inline bool IsDebug = false;
  static inline bool IsJeskDebug = false;
  // The component every framework routine runs on: the boot object.
  static inline engine::Ref<engine::Component> Behaviour;

  // Starts the routine on Behaviour; refused (logged) when it is gone.
  static void StartRoutine(engine::Routine routine);

 protected:
  void Init() override;
};

}  // namespace GameFramework
