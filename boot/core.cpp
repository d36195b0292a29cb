/*
 * Binds the three system interfaces to their implementations and passes framework routines on to
 * the boot object.
 */
#include "boot/core.h"

#include <memory>

#include "boot/brava_asset_system.h"
#include "boot/hot_update_system.h"
#include "boot/res_system.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_log.h"

namespace GameFramework {

using namespace CoreSystem;

void Core::Init() {
  RegisterSystem<IResSystem>(std::make_shared<ResSystem>());
  RegisterSystem<IHotUpdateSystem>(std::make_shared<HotUpdateSystem>());
  RegisterSystem<IBravaAssetSystem>(std::make_shared<BravaAssetSystem>());
}

void Core::StartRoutine(engine::Routine routine) {
  // Behaviour is a Ref, so it is looked up on each call: the boot object may have been destroyed
  // since the last one.
  engine::Component* behaviour = Behaviour.Get();
  if (!behaviour) {
    engine::EngineLog::Error("framework routine not started: the boot object is gone");
    return;
  }
  behaviour->StartRoutine(std::move(routine));
}

}  // namespace GameFramework
