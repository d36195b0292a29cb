/*
 * Downloads a list of bundles into the cache, several at a time, and retries the ones that fail.
 * StartNext() fills free slots through StartAttempt(); Step() then goes through the active
 * transfers, sends a fully received one to BeginCheck() and hands settled ones to Conclude(),
 * which renames the file into the cache, starts another attempt or fails the whole operation. The
 * shared state is active_: it owns the running transfers, and AbortAll() empties it on failure,
 * cancellation and destruction. BeginDownload() must come first, since Step() does nothing before
 * it.
 */
#include "platform/assets/resource_downloader.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>

#include "platform/assets/cache_files.h"
#include "platform/assets/crc32.h"
#include "platform/assets/package_core.h"
#include "platform/assets/remote_services.h"
#include "platform/engine/engine_log.h"
#include "platform/net/http_request.h"
#include "platform/net/http_service.h"

namespace assets {

// One attempt at one file; a retry gets a new Transfer. While receiving, request is set and check
// is invalid; BeginCheck() turns both around.
struct ResourceDownloaderOperation::Transfer {
  size_t file = 0;
  int attempt = 0;
  std::filesystem::path finalPath;
  std::filesystem::path partPath;
  std::unique_ptr<net::HttpRequest> request;
  std::future<std::string> check;  // valid once the received file is checked
  bool wrongSize = false;           // the server sent more or less than the manifest's size
  // The body as it arrived, counted and summed, so the check needs no second
  // read of the file.
  uint64_t received = 0;
  Crc32Accumulator crc;
};

namespace {

constexpr int kWrongSizesBeforeManifest = 2;

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::string RequestFailure(const net::HttpRequest& request) {
  if (request.Result() == net::RequestResult::ProtocolError) {
    return "HTTP " + std::to_string(request.ResponseCode());
  }
  return request.Error().empty() ? net::RequestResultName(request.Result()) : request.Error();
}

// The reason the received file may not enter the cache, or empty: its
// length and CRC as counted while it was written.
std::string CheckReceived(uint64_t received, uint32_t crc, const ManifestBundle& bundle) {
  if (received != bundle.size) {
    return "size " + std::to_string(received) + " does not match " + std::to_string(bundle.size);
  }
  if (crc != bundle.fileCrc) return "CRC " + FormatCrc(crc) + " does not match " + FormatCrc(bundle.fileCrc);
  return {};
}

}  // namespace

// The limits are clamped: maxParallel 0 becomes 1, since StartNext() would otherwise never start a
// file, and a negative retry or timeoutSec becomes 0. An empty list succeeds right here, which
// makes BeginDownload() return early.
ResourceDownloaderOperation::ResourceDownloaderOperation(std::weak_ptr<detail::PackageCore> core,
                                                         std::vector<ManifestBundle> files, int maxParallel,
                                                         int retry, int timeoutSec)
    : core_(std::move(core)),
      files_(std::move(files)),
      maxParallel_(std::max(1, maxParallel)),
      retry_(std::max(0, retry)),
      timeoutSec_(std::max(0, timeoutSec)) {
  for (const auto& f : files_) totalBytes_ += static_cast<int64_t>(f.size);
  if (files_.empty()) Succeed();
}

ResourceDownloaderOperation::~ResourceDownloaderOperation() { AbortAll(); }

void ResourceDownloaderOperation::BeginDownload() {
  if (begun_ || IsDone()) return;
  begun_ = true;
  auto core = detail::Lock(core_);
  if (!core) return Fail("package destroyed");
  // shared_from_this() needs the downloader to be owned by a shared_ptr, so an object on the stack
  // cannot be started.
  core->Track(std::static_pointer_cast<Operation>(shared_from_this()));
  StartNext();
}

void ResourceDownloaderOperation::CancelDownload() {
  if (IsDone()) return;
  AbortAll();
  Fail("download cancelled");
}

void ResourceDownloaderOperation::StartNext() {
  // Files being checked no longer hold a connection.
  auto receiving = [this] {
    return std::count_if(active_.begin(), active_.end(), [](const auto& t) { return !t->check.valid(); });
  };
  while (!IsDone() && receiving() < maxParallel_ && nextFile_ < files_.size()) {
    StartAttempt(nextFile_++, 0);
  }
}

void ResourceDownloaderOperation::StartAttempt(size_t fileIndex, int attempt) {
  auto core = detail::Lock(core_);
  if (!core) return Fail("package destroyed");
  const ManifestBundle& bundle = files_[fileIndex];
  auto transfer = std::make_unique<Transfer>();
  transfer->file = fileIndex;
  transfer->attempt = attempt;
  transfer->finalPath = core->Layout().BundlePath(bundle.file);
  transfer->partPath = PartialPath(transfer->finalPath);
  // A partial file left by an earlier attempt goes first, so that none of its bytes can mix with
  // this body.
  RemoveQuietly(transfer->partPath);
  // Even attempts use the main URL, odd ones the fallback.
  const std::string url = attempt % 2 == 0 ? core->Remote()->GetRemoteMainURL(bundle.file)
                                           : core->Remote()->GetRemoteFallbackURL(bundle.file);
  transfer->request = std::make_unique<net::HttpRequest>(url);
  transfer->request->SetDownloadFile(transfer->partPath.string());
  // Past the manifest's size the file cannot be right: stop at once rather
  // than fill the disk.
  transfer->request->SetBodyLimit(std::max<uint64_t>(bundle.size, 1));
  // The raw pointer stays good while the unique_ptr moves between lists, because the Transfer
  // itself keeps its place on the heap.
  transfer->request->SetBodyObserver([t = transfer.get()](std::string_view piece) {
    t->received += piece.size();
    t->crc.Update(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
  });
  if (timeoutSec_ > 0) {
    transfer->request->SetConnectTimeout(timeoutSec_);
    transfer->request->SetStallLimit(timeoutSec_, core->Limits().minDownloadBytesPerSecond);
  }
  transfer->request->Send();
  active_.push_back(std::move(transfer));
}

// Size and CRC were gathered during the download, so the verdict is computed here and stored in a
// future that is ready at once; Step() collects it on a later pass.
void ResourceDownloaderOperation::BeginCheck(Transfer& transfer) {
  transfer.request.reset();
  std::promise<std::string> checked;
  checked.set_value(CheckReceived(transfer.received, transfer.crc.Value(), files_[transfer.file]));
  transfer.check = checked.get_future();
}

bool ResourceDownloaderOperation::Conclude(Transfer& transfer, std::string reason) {
  const ManifestBundle& bundle = files_[transfer.file];
  if (reason.empty()) {
    std::error_code ec;
    // Only this rename puts a file under its final name, so a body that is incomplete or failed
    // its check does not show up there.
    std::filesystem::rename(transfer.partPath, transfer.finalPath, ec);
    if (ec) reason = "cannot move the received file into the cache: " + ec.message();
  }
  if (reason.empty()) {
    ++doneCount_;
    doneBytes_ += static_cast<int64_t>(bundle.size);
    return true;
  }
  RemoveQuietly(transfer.partPath);
  // The count covers all attempts at the file, in a row or not. At the second wrong size no retry
  // follows, even with attempts left; a CRC mismatch at the right size does not count.
  const bool contradicted = transfer.wrongSize && ++wrongSizes_[transfer.file] >= kWrongSizesBeforeManifest;
  if (contradicted) {
    // The manifest or the server is wrong; another attempt with this manifest
    // would be too. The next update fetches the manifest again.
    if (auto core = detail::Lock(core_)) core->DistrustManifest();
    reason += "; the server contradicted the manifest's size twice, so the manifest will be fetched again";
  }
  if (OnDownloadError) {
    try {
      OnDownloadError(bundle.file, reason);
    } catch (const std::exception& e) {
      engine::EngineLog::Exception(e);
    }
  }
  // Attempts count from 0, so retry_ 2 allows attempts 0, 1 and 2: main, fallback, main. The retry
  // starts here, ahead of the files StartNext() has yet to open.
  if (!contradicted && transfer.attempt < retry_) {
    StartAttempt(transfer.file, transfer.attempt + 1);
    return true;
  }
  AbortAll();
  Fail(bundle.file + ": " + reason);
  return false;
}

void ResourceDownloaderOperation::Step() {
  if (!begun_) return;
  if (!detail::Lock(core_)) {
    AbortAll();
    return Fail("package destroyed");
  }
  // Finished transfers leave the list before retries or new files join it.
  std::vector<std::unique_ptr<Transfer>> finished;
  std::vector<std::string> reasons;
  for (auto it = active_.begin(); it != active_.end();) {
    Transfer& t = **it;
    if (t.check.valid()) {
      if (t.check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ++it;
        continue;
      }
      reasons.push_back(t.check.get());
    } else if (t.request->IsDone()) {
      if (t.request->Result() == net::RequestResult::Success) {
        t.wrongSize = t.request->DownloadedBytes() != files_[t.file].size;
        BeginCheck(t);
        ++it;
        continue;
      }
      // A failed transfer that stopped short proves nothing about the size. With 1000 in the
      // manifest, 400 bytes before a lost connection do not count as wrong, 1001 do.
      t.wrongSize = t.request->DownloadedBytes() > files_[t.file].size;
      reasons.push_back(RequestFailure(*t.request));
      t.request.reset();
    } else {
      ++it;
      continue;
    }
    finished.push_back(std::move(*it));
    it = active_.erase(it);
  }
  for (size_t i = 0; i < finished.size(); ++i) {
    if (!Conclude(*finished[i], std::move(reasons[i]))) {
      // The download failed: the transfers that finished in the same step
      // are not concluded, and their partial files go with the rest.
      for (size_t j = i + 1; j < finished.size(); ++j) RemoveQuietly(finished[j]->partPath);
      ReportProgress();
      return;
    }
  }
  StartNext();
  // Rebuilt from nothing in each full step. A transfer under check has no request any more and
  // counts with its manifest size.
  inFlightBytes_ = 0;
  for (const auto& transfer : active_) {
    inFlightBytes_ += transfer->request ? static_cast<int64_t>(transfer->request->DownloadedBytes())
                                        : static_cast<int64_t>(files_[transfer->file].size);
  }
  ReportProgress();
  if (doneCount_ == TotalDownloadCount()) Succeed();
}

void ResourceDownloaderOperation::CompleteNow() {
  // Step() returns at once on a downloader that was not begun, so without this nothing could
  // complete.
  if (!begun_) BeginDownload();
  Operation::CompleteNow();
}

// Requests are aborted and pending checks waited for before the partial files are deleted. The
// cleared list leaves a second call nothing to do, as when the destructor follows a cancellation.
void ResourceDownloaderOperation::AbortAll() {
  for (auto& transfer : active_) {
    if (transfer->request) transfer->request->Abort();
    transfer->request.reset();
    if (transfer->check.valid()) transfer->check.wait();
    RemoveQuietly(transfer->partPath);
  }
  active_.clear();
  inFlightBytes_ = 0;
}

void ResourceDownloaderOperation::ReportProgress() {
  const int count = CurrentDownloadCount();
  const int64_t bytes = CurrentDownloadBytes();
  if (count == reportedCount_ && bytes == reportedBytes_) return;
  reportedCount_ = count;
  reportedBytes_ = bytes;
  // Progress goes by files, not bytes: 1 of 4 done is 0.25 whatever their sizes.
  if (static_cast<int>(files_.size()) > 0) SetProgress(static_cast<float>(count) / static_cast<float>(files_.size()));
  if (!OnDownloadProgress) return;
  try {
    OnDownloadProgress(TotalDownloadCount(), count, totalBytes_, bytes);
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

}  // namespace assets
