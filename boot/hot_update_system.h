#pragma once
// The download runner: runs the prepared whole-package download, relays its
// reports as log lines and progress events, and ends the start-up road by
// sending GameStart.
#include <cstdint>
#include <string>

#include "boot/framework_events.h"
#include "boot/systems.h"

namespace GameFramework::CoreSystem {

class HotUpdateSystem : public kit::AbstractSystem, public IHotUpdateSystem {
 public:
  engine::Routine UpdateFiles(std::shared_ptr<assets::ResourceDownloaderOperation> downloader) override;
  void UpdateDone() override;
  // The handler of PatchOperationStart, an event nothing sends.
  void InitializePackage(const PatchOperationStart&) {}

  void OnDownloadErrorFunction(const std::string& fileName, const std::string& error);
  // File counts only; the byte counts stay with the downloader.
  void OnDownloadProgressUpdateFunction(int totalDownloadCount, int currentDownloadCount,
                                        int64_t totalDownloadBytes, int64_t currentDownloadBytes);

 protected:
  void OnInit() override;
};

}  // namespace GameFramework::CoreSystem
