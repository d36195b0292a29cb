/*
 * Runs the package's start, its version request and its manifest update as operations that advance
 * through Step(). The version and manifest makers first settle what needs no network and return a
 * finished operation; otherwise they build the URLs and register the operation with the core
 * through Track(). The network operations stay pending until their fetches are done, then parse
 * the bodies and succeed or fail with a text. They reach the shared PackageCore through weak
 * pointers, so each step locks it first and fails when the package is gone.
 */
#include "platform/assets/remote_operations.h"

#include <chrono>
#include <optional>

#include "platform/assets/file_name.h"
#include "platform/assets/format_error.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/remote_fetch.h"
#include "platform/assets/version_file.h"
#include "platform/engine/engine_log.h"

namespace assets {

InitializationOperation::~InitializationOperation() = default;
RequestPackageVersionOperation::~RequestPackageVersionOperation() = default;
UpdatePackageManifestOperation::~UpdatePackageManifestOperation() = default;

// Refused until the update has succeeded, so a version whose manifest was not accepted cannot be
// recorded through this operation.
bool UpdatePackageManifestOperation::SavePackageVersion() {
  if (Status() != EOperationStatus::Succeed) {
    engine::EngineLog::Error("package version " + version_ + " not saved: the manifest update did not succeed");
    return false;
  }
  auto core = detail::Lock(core_);
  if (!core) {
    engine::EngineLog::Error("package version " + version_ + " not saved: the package is gone");
    return false;
  }
  return core->SaveVersion();
}

namespace detail {
namespace {

class Initialization final : public InitializationOperation {
 public:
  Initialization(std::weak_ptr<PackageCore> core, InitializeRequest request)
      : core_(std::move(core)), request_(std::move(request)) {}

 protected:
  void Step() override {
    auto core = Lock(core_);
    if (!core) return Fail("package destroyed");
    std::string error = core->Initialize(request_.mode, request_.params, request_.builtin, request_.remote,
                                         request_.simulateManifestPath);
    // The core's own status is set before this operation settles, so code that reacts to the
    // finished operation already finds it in place.
    core->SetInitStatus(error.empty() ? EOperationStatus::Succeed : EOperationStatus::Failed);
    if (error.empty()) {
      Succeed();
    } else {
      Fail(error);
    }
  }
  void CompleteNow() override { Step(); }

 private:
  std::weak_ptr<PackageCore> core_;
  InitializeRequest request_;
};

class VersionRequest final : public RequestPackageVersionOperation {
 public:
  VersionRequest(std::weak_ptr<PackageCore> core, std::string url, int timeoutSec, std::uint64_t limitBytes)
      : core_(std::move(core)), fetch_(std::in_place, std::move(url), timeoutSec, limitBytes) {}
  // Born failed, with neither core nor fetch. Step() would dereference the empty fetch_, so
  // StartVersionRequest() returns such an operation without tracking it.
  explicit VersionRequest(std::string error) { Fail(std::move(error)); }

 protected:
  void Step() override {
    if (!Lock(core_)) {
      fetch_->Abort();
      return Fail("package destroyed");
    }
    if (!fetch_->Poll()) return;
    if (!fetch_->Ok()) return Fail(fetch_->Error());
    try {
      version_ = ParseVersionFile(fetch_->Text());
      Succeed();
    } catch (const FormatError& e) {
      Fail(e.what());
    }
  }

 private:
  std::weak_ptr<PackageCore> core_;
  std::optional<RemoteFetch> fetch_;
};

class ManifestUpdate final : public UpdatePackageManifestOperation {
 public:
  ManifestUpdate(std::weak_ptr<PackageCore> core, std::string version, bool autoSave, std::string hashUrl,
                 std::string manifestUrl, int timeoutSec, std::uint64_t limitBytes)
      : autoSave_(autoSave), hash_(std::in_place, std::move(hashUrl), timeoutSec, limitBytes),
        manifest_(std::in_place, std::move(manifestUrl), timeoutSec, limitBytes) {
    core_ = std::move(core);
    version_ = std::move(version);
  }
  // For the cases settled without the network.
  ManifestUpdate(std::weak_ptr<PackageCore> core, std::string version) {
    core_ = std::move(core);
    version_ = std::move(version);
  }
  // An empty error means success. Operations settled this way hold no fetches, which Step() would
  // dereference, so they are returned untracked.
  void SettleNow(std::string error) {
    if (error.empty()) {
      Succeed();
    } else {
      Fail(std::move(error));
    }
  }

 protected:
  void Step() override {
    auto core = Lock(core_);
    if (!core) {
      if (hash_) hash_->Abort();
      if (manifest_) manifest_->Abort();
      return Fail("package destroyed");
    }
    // Both fetches are polled before either result is looked at; joining the calls with && would
    // leave the manifest unpolled until the hash had arrived.
    const bool hashDone = hash_->Poll();
    const bool manifestDone = manifest_->Poll();
    if (hashDone && !hash_->Ok()) {
      manifest_->Abort();
      return Fail(hash_->Error());
    }
    if (manifestDone && !manifest_->Ok()) {
      hash_->Abort();
      return Fail(manifest_->Error());
    }
    if (!hashDone || !manifestDone) return;
    Accept(*core);
  }

 private:
  void Accept(PackageCore& core) {
    const std::string& text = manifest_->Text();
    const std::string& hash = hash_->Text();
    const std::string file = ManifestFileName(core.Name(), version_);
    // The text is compared with its hash before parsing, so a damaged download is reported as a
    // mismatch and not as a format error.
    if (!ManifestMatchesHash(text, hash)) return Fail("manifest " + file + " does not match its hash");
    Manifest manifest;
    try {
      manifest = ParseManifest(text);
    } catch (const FormatError& e) {
      return Fail("manifest " + file + " refused: " + e.what());
    }
    // A matching hash only shows that the two files belong together. When version 1.2 was asked
    // for, a manifest that says 1.1 inside is refused here even though its hash fits.
    if (manifest.package != core.Name() || manifest.version != version_) {
      return Fail("manifest " + file + " is for " + manifest.package + " " + manifest.version);
    }
    // Saving comes before activation, so a failed save ends the update before Activate() is
    // reached.
    if (autoSave_) {
      std::string error = core.SaveManifestFiles(version_, text, hash);
      if (!error.empty()) return Fail("manifest " + file + " not saved: " + error);
    }
    core.Activate(std::move(manifest), ManifestSource::Cache);
    Succeed();
  }

  bool autoSave_ = false;
  std::optional<RemoteFetch> hash_;
  std::optional<RemoteFetch> manifest_;
};

// Milliseconds since the system clock's epoch as decimal text: 1.5 seconds after it gives "1500".
std::string Ticks() {
  using namespace std::chrono;
  return std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

std::shared_ptr<InitializationOperation> StartInitialization(const std::shared_ptr<PackageCore>& core,
                                                             InitializeRequest request) {
  auto op = std::make_shared<Initialization>(core, std::move(request));
  core->Track(op);
  return op;
}

std::shared_ptr<RequestPackageVersionOperation> StartVersionRequest(const std::shared_ptr<PackageCore>& core,
                                                                    bool appendTimeTicks, int timeoutSec) {
  std::string problem = core->RemoteProblem();
  if (!problem.empty()) return std::make_shared<VersionRequest>(problem);
  std::string url = core->Remote()->GetRemoteMainURL(VersionFileName(core->Name()));
  // A query that changes with each millisecond keeps a cache that goes by the full URL from
  // answering with an older copy.
  if (appendTimeTicks) url += "?t=" + Ticks();
  auto op = std::make_shared<VersionRequest>(core, url, timeoutSec, core->Limits().versionBytes);
  core->Track(op);
  return op;
}

std::shared_ptr<UpdatePackageManifestOperation> StartManifestUpdate(const std::shared_ptr<PackageCore>& core,
                                                                    const std::string& version, bool autoSave,
                                                                    int timeoutSec) {
  std::string problem = core->RemoteProblem();
  if (problem.empty()) {
    // The version becomes part of the hash and manifest file names, so it must pass as a file name
    // before those are built.
    if (auto why = FileNameProblem(version)) problem = "package version '" + version + "' refused: " + *why;
  }
  if (!problem.empty()) {
    auto op = std::make_shared<ManifestUpdate>(core, version);
    op->SettleNow(problem);
    return op;
  }
  const Manifest* active = core->ActiveManifest();
  // The active manifest settles the request unless it is distrusted, as the downloader marks it
  // after repeated wrong sizes; then the same version goes through the steps below.
  if (active && active->version == version && !core->ManifestDistrusted()) {
    auto op = std::make_shared<ManifestUpdate>(core, version);
    op->SettleNow({});
    return op;
  }
  // A cached copy is activated before the operation is returned; no request is sent and autoSave
  // plays no part.
  if (auto cached = core->LoadCachedManifest(version)) {
    core->Activate(std::move(*cached), ManifestSource::Cache);
    auto op = std::make_shared<ManifestUpdate>(core, version);
    op->SettleNow({});
    return op;
  }
  auto* remote = core->Remote();
  auto op = std::make_shared<ManifestUpdate>(core, version, autoSave,
                                             remote->GetRemoteMainURL(HashFileName(core->Name(), version)),
                                             remote->GetRemoteMainURL(ManifestFileName(core->Name(), version)),
                                             timeoutSec, core->Limits().manifestBytes);
  core->Track(op);
  return op;
}

}  // namespace detail
}  // namespace assets
