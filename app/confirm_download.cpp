#include "app/confirm_download.h"

#include <memory>
#include <string>

#include "boot/brava_asset_system.h"
#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/engine_log.h"

namespace app {

void ConfirmDownloadWhenPrepared() {
  using namespace GameFramework::CoreSystem;
  kit::IArchitecture* root = GameFramework::Core::Interface();
  root->RegisterEvent<HotUpdatePrepared>([root](const HotUpdatePrepared&) {
    auto system = std::dynamic_pointer_cast<BravaAssetSystem>(root->GetSystem<IBravaAssetSystem>());
    // Nothing to fetch: the package is current and the game has started already.
    if (!system || !system->HotFileDownloader() || system->HotFileDownloader()->TotalDownloadCount() == 0) return;
    engine::EngineLog::Info("download confirmed (--confirm-download): " +
                            std::to_string(system->HotFileDownloader()->TotalDownloadCount()) + " files");
    system->StartDownHotFiles();
  });
  // What the panel would show while the files arrive.
  root->RegisterEvent<PatchOperationDownloadProgress>([](const PatchOperationDownloadProgress& p) {
    engine::EngineLog::Info("download progress " + std::to_string(p.CurrentDownloadCount) + "/" +
                            std::to_string(p.TotalDownloadCount));
  });
}

}  // namespace app
