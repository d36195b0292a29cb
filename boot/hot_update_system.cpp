#include "boot/hot_update_system.h"

#include "platform/kit/architecture.h"

namespace GameFramework::CoreSystem {

void HotUpdateSystem::OnInit() {
  GetArchitecture()->RegisterEvent<PatchOperationStart>(
      [this](const PatchOperationStart& e) { InitializePackage(e); });
}

void HotUpdateSystem::UpdateDone() { GetArchitecture()->SendEvent(GameStart{}); }

}  // namespace GameFramework::CoreSystem
