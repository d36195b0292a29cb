#pragma once
// Downloads every bundle of the active manifest that is not on the device yet:
// not in the cache with the right size, and not shipped built-in. Created
// idle; BeginDownload() starts it.
//
// Up to maxParallel files are fetched at once. A file gets 1 + retry attempts,
// alternating the main and the fallback URL. Each attempt writes to
// "<file>.part", is checked for size and CRC of the stored bytes, and only
// then renamed into the cache; a failed attempt leaves nothing behind and
// reports OnDownloadError(file, reason). The check of a received file runs on
// a worker thread; callbacks and cache changes stay on the main thread. Once a file has used all attempts the
// downloader fails with Error "file: reason" and the other transfers are
// aborted. The time-out is a rate limit (fewer than the package's minimum
// bytes per second, on average over that many seconds, a stall included)
// plus the same limit on connecting, never a limit on the whole transfer. A
// transfer that passes the manifest's size is stopped there; when the server
// contradicts a file's size twice the downloader fails at once and the
// package's next manifest update fetches the manifest again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/manifest.h"
#include "platform/assets/operation.h"

namespace assets {

namespace detail {
class PackageCore;
}

class ResourceDownloaderOperation : public Operation {
 public:
  using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;
  using ProgressCallback = std::function<void(int totalDownloadCount, int currentDownloadCount,
                                              int64_t totalDownloadBytes, int64_t currentDownloadBytes)>;

  ResourceDownloaderOperation(std::weak_ptr<detail::PackageCore> core,
                              std::vector<ManifestBundle> files, int maxParallel, int retry,
                              int timeoutSec);
  ~ResourceDownloaderOperation() override;

  int TotalDownloadCount() const { return static_cast<int>(files_.size()); }
  int64_t TotalDownloadBytes() const { return totalBytes_; }
  // Files completed so far, and bytes received (completed files plus the
  // bytes of transfers in flight).
  int CurrentDownloadCount() const { return doneCount_; }
  int64_t CurrentDownloadBytes() const { return doneBytes_ + inFlightBytes_; }

  // Called for each failed attempt.
  ErrorCallback OnDownloadError;
  // Called in each frame in which the counts or the bytes changed.
  ProgressCallback OnDownloadProgress;

  // Starts the transfers; later calls do nothing. A downloader with nothing to
  // download succeeds here.
  void BeginDownload();
  bool IsBegun() const { return begun_; }
  // Aborts the transfers; the downloader fails with "download cancelled".
  void CancelDownload();

  // The files to fetch, in manifest order.
  const std::vector<ManifestBundle>& Files() const { return files_; }

 protected:
  void Step() override;
  void CompleteNow() override;

 private:
  struct Transfer;
  void StartNext();
  void StartAttempt(size_t fileIndex, int attempt);
  // The received file is checked on a worker thread while other files arrive.
  void BeginCheck(Transfer& transfer);
  bool Conclude(Transfer& transfer, std::string reason);  // false when the downloader failed
  void AbortAll();
  void ReportProgress();

  std::weak_ptr<detail::PackageCore> core_;
  std::vector<ManifestBundle> files_;
  int maxParallel_;
  int retry_;
  int timeoutSec_;
  int64_t totalBytes_ = 0;
  int doneCount_ = 0;
  int64_t doneBytes_ = 0;
  int64_t inFlightBytes_ = 0;
  bool begun_ = false;
  size_t nextFile_ = 0;
  std::vector<std::unique_ptr<Transfer>> active_;
  std::map<size_t, int> wrongSizes_;  // by file index
  int reportedCount_ = 0;
  int64_t reportedBytes_ = 0;
};

}  // namespace assets
