// Packages by name, host initialisation, the version request and the manifest
// update against the content server.
#include <fstream>

#include "platform/assets/hash_file.h"
#include "platform/assets/manifest.h"
#include "platform/assets/transfer_limits.h"
#include "platform/net/http_request.h"
#include "tests/platform/assets/package_fixture.h"

namespace assets_test {
namespace {

using assets::EOperationStatus;
using assets::PackageManager;
using content_server::Fault;
using content_server::FaultKind;

using ManagerTest = PackageTest;

// Walks one package name from free to taken and back to free. CreatePackage answers a taken name
// or one with a path in it with an empty pointer, so callers have to test the result. The second
// half destroys the package while its initialisation is still pending.
TEST_F(ManagerTest, PackagesByNameAndDestroyFailsRunningWork) {
  auto package = PackageManager::CreatePackage(kPackage);
  ASSERT_TRUE(package);
  EXPECT_EQ(PackageManager::TryGetPackage(kPackage), package);
  EXPECT_FALSE(PackageManager::CreatePackage(kPackage)) << "a name is taken once";
  EXPECT_FALSE(PackageManager::CreatePackage("../evil")) << "a name becomes a folder";
  EXPECT_FALSE(PackageManager::TryGetPackage("Other"));
  PackageManager::SetDefaultPackage(package);
  EXPECT_EQ(PackageManager::DefaultPackage(), package);

  auto init = package->InitializeAsync(assets::OfflinePlayModeParameters{});
  EXPECT_FALSE(init->IsDone()) << "completes in a later frame";
  // No frame runs between this call and the checks below, so destroying has to settle the pending
  // operation itself, with an error, rather than leave it waiting for a frame. The same call drops
  // the name and clears the default package, although this test still holds a pointer to the
  // package.
  PackageManager::DestroyPackage(kPackage);
  EXPECT_EQ(init->Status(), EOperationStatus::Failed);
  EXPECT_EQ(init->Error(), "package destroyed");
  EXPECT_FALSE(PackageManager::TryGetPackage(kPackage));
  EXPECT_FALSE(PackageManager::DefaultPackage());
}

// Covers both sides of completion: a callback added while the operation runs waits for it to
// finish, and one added afterwards runs inside Completed itself, which is why no frame is needed
// before `late` is checked.
TEST_F(ManagerTest, CompletedCallbacksFireOnceAndAtOnceWhenAlreadyDone) {
  auto package = PackageManager::CreatePackage(kPackage);
  auto init = package->InitializeAsync(assets::OfflinePlayModeParameters{});
  int early = 0;
  // Adds 1 only if the status is already Succeed when the callback runs. A callback fired too
  // early would leave 0, and one fired twice over the three frames would give 2.
  init->Completed([&](assets::Operation& op) { early += op.Status() == EOperationStatus::Succeed; });
  Frames(3);
  EXPECT_EQ(early, 1);
  int late = 0;
  init->Completed([&](assets::Operation&) { ++late; });
  EXPECT_EQ(late, 1);
}

// Which manifest a host start picks up.
struct InitCase {
  const char* name;
  const char* builtin;  // version shipped built-in, or null
  const char* cached;   // version saved in the cache, or null
  bool damageCachedHash;
  const char* expected;  // active version after initialisation ("" for none)
};

class HostInitTest : public PackageTest, public ::testing::WithParamInterface<InitCase> {};

// Builds the on-disk state by hand and then starts the host. The cached package is written file by
// file instead of downloaded, so the server plays no part in how the cache is filled.
TEST_P(HostInitTest, PicksCachedThenBuiltinThenNone) {
  const InitCase& c = GetParam();
  if (c.builtin) ShipBuiltin(SamplePackage(c.builtin));
  if (c.cached) {
    auto built = pack::BuildPackage(SamplePackage(c.cached));
    std::filesystem::create_directories(Layout().ManifestsDir());
    for (const auto& file : built.files) {
      std::filesystem::path target;
      // Only the manifest, its hash and the version file are given a cache path. Any other built
      // file, such as a bundle, leaves `target` empty and is skipped, so the cache holds a
      // manifest without its bundles.
      if (file.name == assets::ManifestFileName(kPackage, c.cached)) target = Layout().ManifestPath(kPackage, c.cached);
      if (file.name == assets::HashFileName(kPackage, c.cached)) target = Layout().HashPath(kPackage, c.cached);
      if (file.name == assets::VersionFileName(kPackage)) target = Layout().VersionPath();
      if (target.empty()) continue;
      std::string bytes(file.bytes.begin(), file.bytes.end());
      // Changes the first character to a different hex digit: "a3..." becomes "03..." and "03..."
      // becomes "13...". The hash keeps its length and form, so what fails is the comparison with
      // the manifest and not the reading of the file.
      if (c.damageCachedHash && target == Layout().HashPath(kPackage, c.cached)) bytes[0] = bytes[0] == '0' ? '1' : '0';
      std::ofstream(target, std::ios::binary) << bytes;
    }
  }
  auto package = StartHost();
  EXPECT_EQ(package->GetPackageVersion(), c.expected);
}

// CachedWins and DamagedCacheFallsBack ship the same two versions and differ only in the damaged
// hash, so the change from 2.0.0 to 1.0.0 comes from that check alone. Nothing shows that a start
// with no manifest at all gives an empty version.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostInitTest,
    ::testing::Values(InitCase{"Nothing", nullptr, nullptr, false, ""},
                      InitCase{"BuiltinOnly", "1.0.0", nullptr, false, "1.0.0"},
                      InitCase{"CachedWins", "1.0.0", "2.0.0", false, "2.0.0"},
                      InitCase{"DamagedCacheFallsBack", "1.0.0", "2.0.0", true, "1.0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, HostInitialisationFailsOnlyOnAnUnusableCacheRoot) {
  // An ordinary file stands where the persistent root should be, so no folders can be created
  // beneath it.
  std::ofstream(root_ / "not-a-folder") << "x";
  auto package = PackageManager::CreatePackage(kPackage);
  assets::HostPlayModeParameters params;
  params.persistentRoot = (root_ / "not-a-folder").string();
  params.remoteServices = std::make_shared<assets::BaseUrlRemoteServices>("http://127.0.0.1:1", "http://127.0.0.1:1");
  auto init = package->InitializeAsync(params);
  // Waiting blocks until the operation ends, so no frames have to be run here. The failure must
  // show both on the operation and in the package's own InitializeStatus.
  init->WaitForAsyncComplete();
  EXPECT_EQ(init->Status(), EOperationStatus::Failed);
  EXPECT_NE(init->Error().find("cannot be used"), std::string::npos) << init->Error();
  EXPECT_EQ(package->InitializeStatus(), EOperationStatus::Failed);
}

// --- version request ---------------------------------------------------------

struct VersionCase {
  const char* name;
  // Works together with versionText: the fault changes how the server answers even when the file
  // exists, while a null versionText without a fault leaves the server nothing to serve.
  std::optional<Fault> fault;
  const char* versionText;  // null: no version file
  int timeoutSec;
  const char* errorFragment;  // null: succeeds with "2.0.0"
};

class VersionRequestTest : public PackageTest, public ::testing::WithParamInterface<VersionCase> {};

// The file and the fault are in place before the request starts. The operation moves forward as
// frames run, hence FramesUntil, and the ASSERT stops the test if it never finishes, because its
// result would mean nothing then.
TEST_P(VersionRequestTest, FailsOnHttpErrorsEmptyTextAndTimeout) {
  const VersionCase& c = GetParam();
  if (c.versionText) WriteServerFile("DefaultPackage.version", c.versionText);
  if (c.fault) Server().AddFault(*c.fault);
  auto package = StartHost();
  auto op = package->RequestPackageVersionAsync(true, c.timeoutSec);
  ASSERT_TRUE(FramesUntil([&] { return op->IsDone(); }));
  if (!c.errorFragment) {
    EXPECT_EQ(op->Status(), EOperationStatus::Succeed) << op->Error();
    EXPECT_EQ(op->PackageVersion(), "2.0.0");
    // One request exactly: a successful version lookup neither retries nor asks twice.
    EXPECT_EQ(Server().RequestCount("/DefaultPackage.version"), 1u);
  } else {
    EXPECT_EQ(op->Status(), EOperationStatus::Failed);
    EXPECT_NE(op->Error().find(c.errorFragment), std::string::npos) << op->Error();
  }
}

// Found wraps the version in a space and a newline yet expects exactly "2.0.0", so the text is
// trimmed. Empty is only white space, which trims to nothing and is refused. NotAName is refused
// because the version becomes part of file names. TimedOut lowers the timeout to 1 so that the
// delayed answer comes too late.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionRequestTest,
    ::testing::Values(
        VersionCase{"Found", std::nullopt, " 2.0.0\n", 5, nullptr},
        VersionCase{"NotFound", Fault{"/DefaultPackage.version", FaultKind::Status, 404}, "2.0.0", 5, "HTTP 404"},
        VersionCase{"Missing", std::nullopt, nullptr, 5, "HTTP 404"},
        VersionCase{"Empty", std::nullopt, "  \n", 5, "empty"},
        VersionCase{"NotAName", std::nullopt, "../2", 5, "version file"},
        VersionCase{"TimedOut", Fault{"/DefaultPackage.version", FaultKind::Delay, 3000}, "2.0.0", 1, "timed out"},
        // Digits without end are no version: the answer stops at its limit.
        VersionCase{"Endless", Fault{"/DefaultPackage.version", FaultKind::Endless, '7'}, "2", 5, "limit of 4096"}),
    [](const auto& info) { return std::string(info.param.name); });

// What an endless answer costs: the limit and one network buffer, no more.
TEST_F(ManagerTest, EndlessAnswerFailsAtItsLimitHavingReadAtMostOneBufferMore) {
  WriteServerFile("DefaultPackage.version", "2");
  Server().AddFault({"/DefaultPackage.version", FaultKind::Endless, '7', std::nullopt});
  constexpr uint64_t kLimit = assets::TransferLimits{}.versionBytes;
  constexpr uint64_t kNetworkBuffer = 16 * 1024;  // libcurl's largest write to its callback
  net::HttpRequest request(BaseUrl() + "/DefaultPackage.version");
  // The limit is set before Send, so it applies from the first byte of the body.
  request.SetBodyLimit(kLimit);
  request.Send();
  ASSERT_TRUE(FramesUntil([&] { return request.IsDone(); }));
  EXPECT_EQ(request.Result(), net::RequestResult::DataProcessingError);
  EXPECT_NE(request.Error().find("limit of 4096 bytes"), std::string::npos) << request.Error();
  // The count includes the piece that crossed the limit. With a limit of 4096 it must lie above
  // 4096 and at most at 4096 + 16384 = 20480, which shows that the transfer was cut off rather
  // than read on and discarded.
  EXPECT_GT(request.DownloadedBytes(), kLimit);
  EXPECT_LE(request.DownloadedBytes(), kLimit + kNetworkBuffer);
  // The text kept stays within the limit even though more bytes than that were received.
  EXPECT_LE(request.Text().size(), kLimit);
}

TEST_F(ManagerTest, VersionRequestFailsOnConnectionError) {
  auto package = PackageManager::CreatePackage(kPackage);
  assets::HostPlayModeParameters params;
  params.persistentRoot = PersistentDir().string();
  // The loopback address with port 1 stands for a server that refuses connections. Initialisation
  // needs no answer from it; the request below is the first step expected to fail.
  params.remoteServices = std::make_shared<assets::BaseUrlRemoteServices>("http://127.0.0.1:1", "http://127.0.0.1:1");
  package->InitializeAsync(params)->WaitForAsyncComplete();
  auto op = package->RequestPackageVersionAsync(false, 5);
  ASSERT_TRUE(FramesUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(op->Status(), EOperationStatus::Failed);
  // The error has to name the address that was tried, so a wrong server setting can be recognised
  // from the message.
  EXPECT_NE(op->Error().find("127.0.0.1:1/DefaultPackage.version"), std::string::npos) << op->Error();
}

// --- manifest update ---------------------------------------------------------

TEST_F(ManagerTest, ManifestUpdateVerifiesSavesAndReusesTheCache) {
  auto built = Publish(SamplePackage("2.0.0"));
  auto package = StartHost();
  auto op = package->UpdatePackageManifestAsync("2.0.0", true, 5);
  ASSERT_TRUE(FramesUntil([&] { return op->IsDone(); }));
  ASSERT_EQ(op->Status(), EOperationStatus::Succeed) << op->Error();
  EXPECT_EQ(package->GetPackageVersion(), "2.0.0");
  EXPECT_EQ(package->GetAllBundleNames(), (std::vector<std::string>{"common.bundle", "ui.bundle", "level.bundle"}));
  EXPECT_TRUE(std::filesystem::exists(Layout().ManifestPath(kPackage, "2.0.0")));
  EXPECT_TRUE(std::filesystem::exists(Layout().HashPath(kPackage, "2.0.0")));
  EXPECT_FALSE(std::filesystem::exists(Layout().VersionPath())) << "saved only on request";
  // Saving the version is a separate step after a successful update. It writes the file that a
  // later start reads to find its cached manifest.
  ASSERT_TRUE(op->SavePackageVersion());
  EXPECT_EQ(assets::detail::ReadWholeFile(Layout().VersionPath()), "2.0.0\n");

  // The status is read without running a frame, so updating to the version already active must be
  // complete when the call returns.
  auto again = package->UpdatePackageManifestAsync("2.0.0", true, 5);
  EXPECT_EQ(again->Status(), EOperationStatus::Succeed) << "the active version succeeds at once";

  // A later start takes the verified cached manifest without asking the server.
  const size_t manifestRequests = Server().RequestCount("/DefaultPackage_2.0.0.manifest.json");
  auto restarted = StartHost();
  EXPECT_EQ(restarted->GetPackageVersion(), "2.0.0");
  PackageManager::DestroyPackage(kPackage);
  // Without the version file a start no longer knows which cached manifest to use, so the active
  // version is empty, although the manifest and its hash are still in the cache.
  std::filesystem::remove(Layout().VersionPath());
  auto fresh = StartHost();
  EXPECT_EQ(fresh->GetPackageVersion(), "");
  // Asking for 2.0.0 by name finds those two files again. The operation succeeds without a frame,
  // and the request count taken earlier has not moved, so the manifest was not downloaded a second
  // time.
  auto cached = fresh->UpdatePackageManifestAsync("2.0.0", true, 5);
  EXPECT_EQ(cached->Status(), EOperationStatus::Succeed) << cached->Error();
  EXPECT_EQ(Server().RequestCount("/DefaultPackage_2.0.0.manifest.json"), manifestRequests);
}

// A refused manifest leaves the active one in place and nothing in the cache.
struct ManifestFaultCase {
  const char* name;
  // An unnamed enum inside the struct: its values are reached as ManifestFaultCase::WrongHash and
  // so on, and `kind` selects the branch that spoils the published files.
  enum { WrongHash, Delay, TraversalName, HashMissing, OtherVersion, OtherPackage } kind;
  const char* errorFragment;
};

class ManifestFaultTest : public PackageTest, public ::testing::WithParamInterface<ManifestFaultCase> {};

// Each case publishes a good 2.0.0, spoils one aspect of it, and then updates from a built-in
// 1.0.0. The checks after the switch are shared, so a new case needs only a branch and an error
// fragment.
TEST_P(ManifestFaultTest, RefusedManifestKeepsThePreviousVersion) {
  const ManifestFaultCase& c = GetParam();
  ShipBuiltin(SamplePackage("1.0.0"));
  auto built = Publish(SamplePackage("2.0.0", "new"));
  const std::string manifestName = assets::ManifestFileName(kPackage, "2.0.0");
  const std::string hashName = assets::HashFileName(kPackage, "2.0.0");
  int timeout = 5;
  switch (c.kind) {
    case ManifestFaultCase::WrongHash:
      // A well-formed digest of other text, so the hash file can be read and only the comparison
      // fails.
      WriteServerFile(hashName, assets::Sha256Hex(std::string_view("something else")));
      break;
    case ManifestFaultCase::Delay:
      Server().AddFault({"/" + manifestName, FaultKind::Delay, 3000});
      timeout = 1;
      break;
    case ManifestFaultCase::TraversalName: {
      // Hash and manifest agree; the manifest names a file outside the cache.
      auto text = assets::WriteManifest(built.manifest);
      // This must match the manifest writer's spacing exactly. If the text is not found, find
      // returns npos and replace throws std::out_of_range, so a change of format shows up here at
      // once.
      const std::string from = "\"file\": \"" + built.manifest.bundles[0].file + "\"";
      text.replace(text.find(from), from.size(), "\"file\": \"../x\"");
      WriteServerFile(manifestName, text);
      // The hash is recomputed over the altered text. Otherwise the update would stop at the hash
      // comparison and never reach the check of file names.
      WriteServerFile(hashName, assets::Sha256Hex(text));
      break;
    }
    case ManifestFaultCase::HashMissing:
      std::filesystem::remove(ServerDir() / hashName);
      break;
    case ManifestFaultCase::OtherVersion:
    case ManifestFaultCase::OtherPackage: {
      // A whole, well-formed manifest of something else, under the asked-for
      // names and with a hash file that matches it.
      auto other = pack::PackageInput(SamplePackage(c.kind == ManifestFaultCase::OtherVersion ? "3.0.0" : "2.0.0"));
      if (c.kind == ManifestFaultCase::OtherPackage) other.package = "OtherPackage";
      const std::string text = assets::WriteManifest(pack::BuildPackage(other).manifest);
      WriteServerFile(manifestName, text);
      WriteServerFile(hashName, assets::WriteHashFile(text));
      break;
    }
  }
  auto package = StartHost();
  // The later checks only mean something if 1.0.0 was active before the update, so the test stops
  // here if it was not.
  ASSERT_EQ(package->GetPackageVersion(), "1.0.0");
  auto op = package->UpdatePackageManifestAsync("2.0.0", true, timeout);
  ASSERT_TRUE(FramesUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(op->Status(), EOperationStatus::Failed);
  EXPECT_NE(op->Error().find(c.errorFragment), std::string::npos) << op->Error();
  EXPECT_EQ(package->GetPackageVersion(), "1.0.0");
  // A failed update must not record its version, or the next start would look for a manifest that
  // was never saved.
  EXPECT_FALSE(op->SavePackageVersion());
  EXPECT_FALSE(std::filesystem::exists(Layout().ManifestPath(kPackage, "2.0.0")));
  EXPECT_FALSE(std::filesystem::exists(Layout().VersionPath()));
  // Keeping the version string is not enough: the old manifest must still resolve an address and
  // load its content.
  auto handle = package->LoadAssetSync<assets::TextAsset>("text/greeting");
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
  EXPECT_EQ(handle->GetAssetObject<assets::TextAsset>()->Text(), "hello");
}

// The fragments show which check stopped the update, not merely that it failed. For the last two,
// the message names what the manifest says it is, 3.0.0 or OtherPackage, and not what was asked
// for.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestFaultTest,
    ::testing::Values(ManifestFaultCase{"WrongHash", ManifestFaultCase::WrongHash, "does not match its hash"},
                      ManifestFaultCase{"TimedOut", ManifestFaultCase::Delay, "timed out"},
                      ManifestFaultCase{"TraversalName", ManifestFaultCase::TraversalName, "refused"},
                      ManifestFaultCase{"HashMissing", ManifestFaultCase::HashMissing, "HTTP 404"},
                      ManifestFaultCase{"OtherVersion", ManifestFaultCase::OtherVersion, "is for DefaultPackage 3.0.0"},
                      ManifestFaultCase{"OtherPackage", ManifestFaultCase::OtherPackage, "is for OtherPackage 2.0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assets_test
