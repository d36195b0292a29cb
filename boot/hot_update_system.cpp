/*
 * Drives a prepared downloader to its end and turns its callbacks into log lines and progress
 * events. UpdateFiles hooks up the callbacks, begins the download and waits; success goes through
 * UpdateDone to GameStart, while failure is logged and sends no event.
 */
#include "boot/hot_update_system.h"

#include "platform/engine/engine_log.h"
#include "platform/kit/architecture.h"

namespace GameFramework::CoreSystem {

using engine::EngineLog;

void HotUpdateSystem::OnInit() {
  GetArchitecture()->RegisterEvent<PatchOperationStart>(
      [this](const PatchOperationStart& e) { InitializePackage(e); });
}

void HotUpdateSystem::UpdateDone() {
  if (kit::IArchitecture* root = GetArchitecture()) root->SendEvent(GameStart{});
}

void HotUpdateSystem::OnDownloadErrorFunction(const std::string& fileName, const std::string& error) {
  EngineLog::Error("file name: " + fileName + ", err: " + error);
}

void HotUpdateSystem::OnDownloadProgressUpdateFunction(int totalDownloadCount, int currentDownloadCount, int64_t,
                                                       int64_t) {
  PatchOperationDownloadProgress progress;
  progress.TotalDownloadCount = totalDownloadCount;
  progress.CurrentDownloadCount = currentDownloadCount;
  if (kit::IArchitecture* root = GetArchitecture()) root->SendEvent(progress);
}

engine::Routine HotUpdateSystem::UpdateFiles(std::shared_ptr<assets::ResourceDownloaderOperation> downloader) {
  // Without a downloader the routine ends at once, and GameStart is not sent.
  if (!downloader) co_return;
  // Both callbacks are set before BeginDownload so that no early report is missed. They capture
  // this, so the system must outlive the download.
  downloader->OnDownloadError = [this](const std::string& file, const std::string& error) {
    OnDownloadErrorFunction(file, error);
  };
  downloader->OnDownloadProgress = [this](int totalCount, int currentCount, int64_t totalBytes,
                                          int64_t currentBytes) {
    OnDownloadProgressUpdateFunction(totalCount, currentCount, totalBytes, currentBytes);
  };
  downloader->BeginDownload();
  co_await downloader;
  if (downloader->Status() == assets::EOperationStatus::Succeed) {
    EngineLog::Info("<color=yellow>not set local version</color>");
    UpdateDone();
  } else {
    EngineLog::Error(downloader->Error());
  }
}

}  // namespace GameFramework::CoreSystem
