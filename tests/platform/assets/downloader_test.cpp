// The whole-package downloader against the content server: what it fetches,
// retries over main and fallback URLs, and what it lets into the cache.
#include <algorithm>

#include "tests/platform/assets/package_fixture.h"

namespace assets_test {
namespace {

using assets::EOperationStatus;
using content_server::Fault;
using content_server::FaultKind;

using DownloaderTest = PackageTest;

// One call of OnDownloadProgress, with the fields in the order of its arguments, as the braces
// that fill it rely on.
struct Progress {
  int total, count;
  int64_t totalBytes, bytes;
};

TEST_F(DownloaderTest, FirstStartDownloadsEverythingLaterStartsNothing) {
  auto built = Publish(SamplePackage("2.0.0"));
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  auto downloader = package->CreateResourceDownloader(2, 3, 5);
  ASSERT_EQ(downloader->TotalDownloadCount(), 3);
  int64_t total = 0;
  for (const auto& b : built.manifest.bundles) total += b.size;
  EXPECT_EQ(downloader->TotalDownloadBytes(), total);
  EXPECT_FALSE(downloader->IsDone()) << "created idle";

  std::vector<Progress> reports;
  // Set while the downloader is still idle, so the first report is not missed.
  downloader->OnDownloadProgress = [&](int t, int c, int64_t tb, int64_t b) { reports.push_back({t, c, tb, b}); };
  int errors = 0;
  downloader->OnDownloadError = [&](const std::string&, const std::string&) { ++errors; };
  ASSERT_TRUE(Download(*downloader));
  ASSERT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
  EXPECT_EQ(errors, 0);
  ASSERT_FALSE(reports.empty());
  // Starts at 1 to compare each report with the one before. The file count may not go back; the
  // byte count only has to differ when the file count did not change.
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].count, reports[i - 1].count);
    EXPECT_TRUE(reports[i].count != reports[i - 1].count || reports[i].bytes != reports[i - 1].bytes)
        << "a report without a change";
  }
  EXPECT_EQ(reports.back().total, 3);
  EXPECT_EQ(reports.back().count, 3);
  EXPECT_EQ(reports.back().totalBytes, total);
  EXPECT_EQ(reports.back().bytes, total);
  EXPECT_EQ(downloader->CurrentDownloadCount(), 3);
  ExpectCacheVerified({&built.manifest});

  // No update is made after this restart, so version 2.0.0 and its manifest come from the device.
  auto restarted = StartHost();
  EXPECT_EQ(restarted->GetPackageVersion(), "2.0.0");
  auto nothing = restarted->CreateResourceDownloader();
  EXPECT_EQ(nothing->TotalDownloadCount(), 0);
  // Download was not called on this one; with an empty list the downloader is finished as soon as
  // it is created.
  EXPECT_TRUE(nothing->IsDone()) << "nothing to download is done at once";
  EXPECT_EQ(nothing->Status(), EOperationStatus::Succeed);
  auto handle = restarted->LoadAssetSync<assets::TemplateAsset>("ui/panel");
  EXPECT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
}

TEST_F(DownloaderTest, BuiltinPackageDownloadsNothing) {
  // The same content is shipped and published, so the bundles named by the remote manifest are
  // already on the device.
  ShipBuiltin(SamplePackage("2.0.0"));
  Publish(SamplePackage("2.0.0"));
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  EXPECT_EQ(package->CreateResourceDownloader()->TotalDownloadCount(), 0);
}

TEST_F(DownloaderTest, NewVersionFetchesOnlyChangedBundles) {
  auto v1 = ShipBuiltin(SamplePackage("1.0.0"));
  // The second argument replaces the greeting, which lives in common.bundle. The other two bundles
  // stay as shipped and need no download.
  auto v2 = Publish(SamplePackage("2.0.0", "changed greeting"));
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  auto downloader = package->CreateResourceDownloader();
  ASSERT_EQ(downloader->TotalDownloadCount(), 1);
  EXPECT_EQ(downloader->Files()[0].name, "common.bundle");
  ASSERT_TRUE(Download(*downloader));
  ASSERT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
  auto handle = package->LoadAssetSync<assets::TextAsset>("text/greeting");
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
  // The built-in copy still holds the old greeting, so this shows that the load follows the new
  // manifest to the downloaded bundle.
  EXPECT_EQ(handle->GetAssetObject<assets::TextAsset>()->Text(), "changed greeting");
}

// One bundle is served badly; the table says how often and what follows.
struct FaultCase {
  const char* name;
  FaultKind kind;
  // Its meaning depends on kind: for Status it is the HTTP code, for Trickle the bytes sent per
  // second.
  uint64_t value;
  // How many requests get the fault before the server answers normally; without a value it hits
  // every request.
  std::optional<uint64_t> times;
  // Attempts allowed after the first one, so a lasting fault with 3 retries gives four errors.
  int retry;
  bool succeeds;
  // Counts failed attempts, not failed files; a fault that strikes once and is retried still
  // counts one.
  int expectedErrors;
  const char* errorFragment;
};

class DownloadFaultTest : public PackageTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFaultTest, RetriesThenFailsAndCachesOnlyVerifiedFiles) {
  const FaultCase& c = GetParam();
  auto built = Publish(SamplePackage("2.0.0"));
  const auto& victim = built.manifest.bundles[1];  // ui.bundle
  // Tied to the path of one bundle, so the manifest and the other bundles are served normally.
  Server().AddFault({"/" + victim.file, c.kind, c.value, c.times});
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  auto downloader = package->CreateResourceDownloader(10, c.retry, 5);
  std::vector<std::string> errors;
  // Called for each failed attempt, including those that are retried and end well.
  downloader->OnDownloadError = [&](const std::string& file, const std::string& error) {
    EXPECT_EQ(file, victim.file);
    errors.push_back(error);
  };
  // True means that the downloader finished, not that it succeeded; the failing cases pass this
  // line too.
  ASSERT_TRUE(Download(*downloader));
  EXPECT_EQ(static_cast<int>(errors.size()), c.expectedErrors);
  for (const auto& e : errors) EXPECT_NE(e.find(c.errorFragment), std::string::npos) << e;
  // Each failed attempt is one request, plus the good one at the end: CutOnce makes 1 + 1 = 2,
  // CutAlways 4 + 0 = 4.
  EXPECT_EQ(Server().RequestCount("/" + victim.file), static_cast<size_t>(c.expectedErrors + (c.succeeds ? 1 : 0)));
  if (c.succeeds) {
    EXPECT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
    EXPECT_TRUE(std::filesystem::exists(Layout().BundlePath(victim.file)));
  } else {
    EXPECT_EQ(downloader->Status(), EOperationStatus::Failed);
    // rfind with position 0 can match only at the start, so the error has to begin with the file
    // name.
    EXPECT_EQ(downloader->Error().rfind(victim.file + ": ", 0), 0u) << downloader->Error();
    EXPECT_NE(downloader->Error().find(c.errorFragment), std::string::npos) << downloader->Error();
    EXPECT_FALSE(std::filesystem::exists(Layout().BundlePath(victim.file)));
    // ui/panel is in the faulty bundle, so the load has to fail as well instead of returning
    // something partial.
    auto handle = package->LoadAssetSync("ui/panel");
    EXPECT_EQ(handle->Status(), EOperationStatus::Failed) << "a bundle that is not there does not load";
  }
  // Checked for both outcomes: a failed download may not leave an unverified file in the cache
  // either.
  ExpectCacheVerified({&built.manifest});
}

// The expected errors of a lasting fault are retry + 1. For MoreThanTheFile this holds only up to
// one retry, since a second answer that contradicts the size ends the attempts. The lambda turns
// name into the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFaultTest,
    ::testing::Values(
        FaultCase{"CutAlways", FaultKind::Cut, 10, std::nullopt, 3, false, 4, ""},
        FaultCase{"CutOnce", FaultKind::Cut, 10, 1, 3, true, 1, ""},
        FaultCase{"WrongByteAlways", FaultKind::Corrupt, 5, std::nullopt, 2, false, 3, "CRC"},
        FaultCase{"WrongByteOnce", FaultKind::Corrupt, 5, 1, 1, true, 1, "CRC"},
        FaultCase{"NotFound", FaultKind::Status, 404, std::nullopt, 1, false, 2, "HTTP 404"},
        FaultCase{"NoRetry", FaultKind::Status, 500, std::nullopt, 0, false, 1, "HTTP 500"},
        // Stopped at the manifest's size, not at the end of what is sent.
        FaultCase{"MoreThanTheFile", FaultKind::Oversize, 1 << 20, std::nullopt, 1, false, 2, "limit of"},
        FaultCase{"MoreThanTheFileOnce", FaultKind::Oversize, 1 << 20, 1, 1, true, 1, "limit of"},
        // 4 bytes a second is a transfer, but below the minimum rate.
        FaultCase{"Trickle", FaultKind::Trickle, 4, std::nullopt, 0, false, 1, "slow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloaderTest, RetriesAlternateMainAndFallbackUrls) {
  Publish(SamplePackage("2.0.0"));
  auto package = StartHost();
  // Stores the version and manifest on the device without fetching a bundle; the start below
  // depends on them.
  ASSERT_TRUE(UpdateToRemote(*package));
  // A later start whose main URL nobody answers.
  assets::PackageManager::DestroyPackage(kPackage);
  auto fresh = assets::PackageManager::CreatePackage(kPackage);
  assets::HostPlayModeParameters params;
  params.persistentRoot = PersistentDir().string();
  params.streamingRoot = StreamingDir().string();
  // The main URL is dead and the fallback is the test's content server.
  params.remoteServices = std::make_shared<assets::BaseUrlRemoteServices>("http://127.0.0.1:1", BaseUrl());
  fresh->InitializeAsync(params)->WaitForAsyncComplete();
  // Read from the device; with the wrong version the counts below would mean nothing.
  ASSERT_EQ(fresh->GetPackageVersion(), "2.0.0");
  std::filesystem::remove_all(Layout().BundlesDir());
  // The folder is put back empty, so all three bundles are missing but the place to store them
  // exists.
  std::filesystem::create_directories(Layout().BundlesDir());
  // One retry is just enough: the first attempt goes to the main URL, the second to the fallback.
  // With none, every file would fail.
  auto downloader = fresh->CreateResourceDownloader(10, 1, 5);
  int errors = 0;
  downloader->OnDownloadError = [&](const std::string&, const std::string&) { ++errors; };
  ASSERT_TRUE(Download(*downloader));
  EXPECT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
  EXPECT_EQ(errors, 3) << "each file failed once on the main URL";
}

TEST_F(DownloaderTest, FailedUpdateKeepsThePreviousVersionUsable) {
  auto v1 = Publish(SamplePackage("1.0.0"));
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  // Completes 1.0.0 on the device, which is the state the failed update has to preserve.
  auto first = package->CreateResourceDownloader();
  ASSERT_TRUE(Download(*first));
  ASSERT_EQ(first->Status(), EOperationStatus::Succeed);

  // Version 2 changes common.bundle, whose download is always cut.
  auto v2 = Publish(SamplePackage("2.0.0", "version two"));
  // Given no number of times, so the retry is cut as well.
  Server().AddFault({"/" + v2.manifest.bundles[0].file, FaultKind::Cut, 3});
  // Switches this running package to the 2.0.0 manifest without the saving step, which the restart
  // below depends on.
  auto version = package->UpdatePackageManifestAsync("2.0.0", true, 5);
  ASSERT_TRUE(FramesUntil([&] { return version->IsDone(); }));
  ASSERT_EQ(version->Status(), EOperationStatus::Succeed);
  auto second = package->CreateResourceDownloader(10, 1, 5);
  // Only common.bundle differs between the versions; the other two are already cached.
  ASSERT_EQ(second->TotalDownloadCount(), 1);
  ASSERT_TRUE(Download(*second));
  EXPECT_EQ(second->Status(), EOperationStatus::Failed);
  // Both manifests are passed, because files of 1.0.0 must remain valid next to those of 2.0.0.
  ExpectCacheVerified({&v1.manifest, &v2.manifest});

  // The version was not saved, so the next start is still on 1.0.0, complete.
  auto restarted = StartHost();
  EXPECT_EQ(restarted->GetPackageVersion(), "1.0.0");
  EXPECT_EQ(restarted->CreateResourceDownloader()->TotalDownloadCount(), 0);
  auto handle = restarted->LoadAssetSync<assets::TextAsset>("text/greeting");
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
  EXPECT_EQ(handle->GetAssetObject<assets::TextAsset>()->Text(), "hello");
}

TEST_F(DownloaderTest, SizeContradictedTwiceStopsAndTheManifestIsFetchedAgain) {
  auto built = Publish(SamplePackage("2.0.0"));
  const auto& victim = built.manifest.bundles[1];
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  // The fault covers two requests, and a third would be served correctly. A count of 2 therefore
  // shows that the downloader stopped by its own rule and not for lack of a good answer.
  Server().AddFault({"/" + victim.file, FaultKind::Oversize, 10, 2});
  // Three retries would allow four attempts, so it is not the retry limit that ends this download.
  auto downloader = package->CreateResourceDownloader(10, 3, 5);
  ASSERT_TRUE(Download(*downloader));
  EXPECT_EQ(downloader->Status(), EOperationStatus::Failed);
  EXPECT_NE(downloader->Error().find("manifest will be fetched again"), std::string::npos) << downloader->Error();
  EXPECT_EQ(Server().RequestCount("/" + victim.file), 2u) << "no third attempt with the same manifest";
  // The stored manifest is dropped because its size was contradicted twice. With the file gone,
  // the next update cannot reuse it and has to ask the server.
  EXPECT_FALSE(std::filesystem::exists(Layout().ManifestPath(kPackage, "2.0.0")));

  const std::string manifestPath = "/" + assets::ManifestFileName(kPackage, "2.0.0");
  // Taken after the failure, so the increase of one below is the renewed fetch alone.
  const size_t manifestRequests = Server().RequestCount(manifestPath);
  auto update = package->UpdatePackageManifestAsync("2.0.0", true, 5);
  ASSERT_TRUE(FramesUntil([&] { return update->IsDone(); }));
  ASSERT_EQ(update->Status(), EOperationStatus::Succeed) << update->Error();
  EXPECT_EQ(Server().RequestCount(manifestPath), manifestRequests + 1);
  // Both faults are used up by now, so the same bundle arrives whole.
  auto again = package->CreateResourceDownloader(10, 3, 5);
  ASSERT_TRUE(Download(*again));
  EXPECT_EQ(again->Status(), EOperationStatus::Succeed) << again->Error();
}

TEST_F(DownloaderTest, StallLimitEndsAHungTransfer) {
  auto built = Publish(SamplePackage("2.0.0"));
  auto package = StartHost();
  ASSERT_TRUE(UpdateToRemote(*package));
  // Holds back the answer for the third bundle for longer than the stall limit allows.
  Server().AddFault({"/" + built.manifest.bundles[2].file, FaultKind::Delay, 4000});
  // The last argument is the stall limit, 1 here instead of the usual 5. With no retries, the
  // first stalled transfer decides the result.
  auto downloader = package->CreateResourceDownloader(10, 0, 1);
  ASSERT_TRUE(Download(*downloader));
  EXPECT_EQ(downloader->Status(), EOperationStatus::Failed);
  // The error must begin with the name of the stalled file, so it is clear which of the three
  // transfers hung.
  EXPECT_EQ(downloader->Error().rfind(built.manifest.bundles[2].file + ": ", 0), 0u) << downloader->Error();
  ExpectCacheVerified({&built.manifest});
}

}  // namespace
}  // namespace assets_test
