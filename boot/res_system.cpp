#include "boot/res_system.h"

#include "platform/engine/engine_log.h"
#include "platform/kit/architecture.h"

namespace GameFramework::CoreSystem {

void ResSystem::OnInit() { engine::EngineLog::Info("resource system"); }

IBravaAssetSystem* ResSystem::BravaAssetSystem() {
  return GetArchitecture()->GetSystem<IBravaAssetSystem>().get();
}

void ResSystem::DoUpdate(float ftick) {}

void ResSystem::Destroy() {
  if (auto* assets = dynamic_cast<ICanDestroySystem*>(BravaAssetSystem())) assets->Destroy();
}

}  // namespace GameFramework::CoreSystem
