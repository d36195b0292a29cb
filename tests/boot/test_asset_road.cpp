// The start-up road over loopback HTTP: configuration, package
// initialisation, remote version and manifest, the downloader, the download
// runner, and the order of the framework events, for a first start, a later
// start and a start with the package built in; then the road's stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/assets/hash_file.h"
#include "platform/engine/app.h"
#include "sdk/sdk_mgr.h"
#include "tests/boot/road_fixture.h"

namespace boot_test {
namespace {

using engine::LogLevel;
using Events = std::vector<std::string>;

// On a first start the road stops after HotUpdatePrepared with a downloader that exists but has
// not begun, and GameStart comes only once StartDownHotFiles has run to its end. Later starts find
// the bundles in the cache, so GameStart no longer waits for anyone and is sent before
// HotUpdatePrepared.
TEST_F(RoadTest, FirstStartDownloadsEveryBundleThenLaterStartsDownloadNothing) {
  std::vector<std::string> offered;
  StartGame();
  // The message carries the bundle names as JSON text, parsed here into a list. The handler writes
  // to a local by reference, so it must not be called after this test has returned.
  VQ::SDK::SdkMgr::Register("Msg_SDK_Clear_Cache", [&](const VQ::SDK::SdkParamPtr& p) {
    offered = nlohmann::json::parse(*p->data).get<std::vector<std::string>>();
  });
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  // The whole list is compared, so this also proves that GameStart has not been sent while the
  // download waits for confirmation.
  EXPECT_EQ(events_, (Events{"BravaPackageInit", "HotUpdatePrepared"}));
  EXPECT_EQ(offered, (std::vector<std::string>{"common.bundle", "scripts.bundle", "ui.bundle"}));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "开始执行更新远端资源版本 ->"));
  auto system = AssetSystem();
  ASSERT_NE(system->HotFileDownloader(), nullptr);
  EXPECT_EQ(system->HotFileDownloader()->TotalDownloadCount(), 3);
  EXPECT_FALSE(system->HotFileDownloader()->IsBegun());  // only created: the panel starts it

  system->StartDownHotFiles();  // as the loading panel does on confirmation
  ASSERT_TRUE(FramesUntil([&] { return Saw("GameStart"); }));
  EXPECT_EQ(events_, (Events{"BravaPackageInit", "HotUpdatePrepared", "GameStart"}));
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "<color=yellow>not set local version</color>"));
  // The start-up object loads the script bundle from the downloaded package.
  ASSERT_TRUE(FramesUntil([&] { return log().Contains("ts代码加载完成, 进入游戏逻辑"); }));
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back().TotalDownloadCount, 3);
  EXPECT_EQ(progress_.back().CurrentDownloadCount, 3);
  EXPECT_EQ(CachedFiles().size(), 3u);
  // This count is the baseline for the later starts. The server keeps counting across Restart, so
  // an unchanged 1 means that no later start asked for the bundle.
  const size_t bundleRequests = server_->RequestCount(ServedPath(BundleFile("ui.bundle")));
  EXPECT_EQ(bundleRequests, 1u);

  // Two later starts are run because the first of them could itself spoil the cache or the stored
  // version, which only the second would show.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Restart();
    StartGame();
    ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
    // HotUpdatePrepared is the last event on this path, so waiting for it guarantees that
    // GameStart is already in the list.
    EXPECT_EQ(events_, (Events{"BravaPackageInit", "GameStart", "HotUpdatePrepared"}));
    EXPECT_TRUE(log().Contains(LogLevel::Plain, "<color=#1dd1a1>Not found any download files</color>"));
    EXPECT_EQ(server_->RequestCount(ServedPath(BundleFile("ui.bundle"))), bundleRequests);
  }
}

TEST_F(RoadTest, PackageBuiltInDownloadsNothing) {
  // The package has to be in the streaming folder before StartGame, because the road looks for
  // built-in files as it starts up.
  pack::WritePackage(built_, root_ / "streaming" / "brava" / kPackage);
  StartGame();
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  EXPECT_EQ(events_, (Events{"BravaPackageInit", "GameStart", "HotUpdatePrepared"}));
  // A downloader is still created when nothing is missing. It simply holds zero files, so callers
  // can ask it for counts on this path too.
  EXPECT_EQ(AssetSystem()->HotFileDownloader()->TotalDownloadCount(), 0);
  for (const auto& bundle : built_.manifest.bundles) EXPECT_EQ(server_->RequestCount(ServedPath(bundle.file)), 0u);
}

TEST_F(RoadTest, RoadWaitsForTheNetworkCheckingEveryFrame) {
  // Reachability is set before the start so that the first check already finds no network.
  engine::App::SetReachability(engine::NetworkReachability::NotReachable);
  StartGame();
  ASSERT_TRUE(FramesUntil([&] { return log().Count("等待网络畅通...") >= 5; }));
  // The count is read again after the wait, which makes the next check independent of how many
  // frames the wait took. If 5 lines were logged, three more frames must give exactly 8.
  const size_t waited = log().Count("等待网络畅通...");
  Frames(3);
  EXPECT_EQ(log().Count("等待网络畅通..."), waited + 3);  // once per frame
  EXPECT_FALSE(log().Contains("开始执行更新远端资源版本 ->"));
  engine::App::SetReachability(engine::NetworkReachability::ViaLocalArea);
  // A single frame is enough. The network is checked before the waiting line is logged, so this
  // frame starts the version update and adds no further waiting line.
  Frame();
  EXPECT_TRUE(log().Contains("开始执行更新远端资源版本 ->"));  // within a frame of the network returning
  EXPECT_EQ(log().Count("等待网络畅通..."), waited + 3);
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
}

TEST_F(RoadTest, VersionAnswered404StopsTheRoad) {
  // The last field limits how many requests the fault hits. With nullopt it stays in force, so
  // asking again would meet the same 404.
  server_->AddFault({ServedPath("Game.version"), content_server::FaultKind::Status, 404, std::nullopt});
  StartGame();
  ASSERT_TRUE(FramesUntil([&] { return log().Contains(LogLevel::Error, "错误信息: "); }));
  // The extra frames give a road that wrongly carried on the time to send an event. Checking right
  // after the error would prove little.
  Frames(30);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "404"));
}

TEST_F(RoadTest, ManifestTimeOutStopsTheRoadWithAWarning) {
  server_->AddFault({ServedPath("Game_1.0.0.manifest.json"), content_server::FaultKind::Delay, 8000, std::nullopt});
  StartGame();
  // Half-second frames: the 15 s limit runs on frame time.
  bool stopped = false;
  // At 0.5 s a frame, 30 frames make up the 15 s limit, and the 400 allowed here cover 200 s of
  // frame time. The short real sleep lets the server and the request make progress between frames.
  for (int i = 0; i < 400 && !stopped; ++i) {
    Frame(0.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped = log().Contains(LogLevel::Warning, "timed out");
  }
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(events_.empty());
  server_->Stop();
}

// Replaces the served manifest; the hash is made to match unless told otherwise.
void ServeManifest(const std::filesystem::path& folder, const std::string& text, bool matchingHash) {
  // Each temporary stream is flushed and closed at the end of its statement, so the server can
  // read the complete file afterwards. Binary mode keeps the stored bytes identical to the text
  // that is hashed.
  std::ofstream(folder / "Game_1.0.0.manifest.json", std::ios::binary) << text;
  if (matchingHash) std::ofstream(folder / "Game_1.0.0.hash", std::ios::binary) << assets::Sha256Hex(text);
}

TEST_F(RoadTest, RefusedManifestsStopTheRoad) {
  const std::string original = assets::WriteManifest(built_.manifest);
  auto traversal = nlohmann::ordered_json::parse(original);
  traversal["bundles"][0]["file"] = "../x";
  // Each text breaks one rule only. The trailing space leaves the JSON valid and changes just the
  // hash, while the "../x" manifest gets a matching hash, so that only the check of the file name
  // can refuse it.
  struct Case {
    const char* label;
    std::string text;
    bool matchingHash;
  } cases[] = {
      {"hash does not match", original + " ", false},
      {"file name leaves the folder", traversal.dump(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ServeManifest(served_, c.text, c.matchingHash);
    StartGame();
    ASSERT_TRUE(FramesUntil([&] { return log().Entries().size() > 0 && log().Contains(LogLevel::Warning, ""); }));
    Frames(10);
    EXPECT_TRUE(events_.empty());
    // A refused manifest must leave nothing behind. Neither a bundle nor a version file may be
    // stored, since a later start would take them up.
    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(root_ / "persistent" / "brava" / kPackage / "version"));
    Restart();
  }
}

TEST_F(RoadTest, BundleCutOnceIsFetchedAgain) {
  const std::string file = BundleFile("scripts.bundle");
  // The fault hits one request only, so the second try receives the whole file. That gives one
  // error line and two requests, without a second call to StartDownHotFiles.
  server_->AddFault({ServedPath(file), content_server::FaultKind::Cut, 5, 1});
  StartGame();
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  AssetSystem()->StartDownHotFiles();
  ASSERT_TRUE(FramesUntil([&] { return Saw("GameStart"); }));
  EXPECT_EQ(log().Count("file name: " + file + ", err: "), 1u);
  EXPECT_EQ(server_->RequestCount(ServedPath(file)), 2u);
  EXPECT_EQ(CachedFiles().size(), 3u);
}

TEST_F(RoadTest, BundleThatNeverArrivesWholeFailsTheDownload) {
  const std::string file = BundleFile("ui.bundle");
  struct Case {
    const char* label;
    content_server::FaultKind kind;
    uint64_t value;
  } cases[] = {
      {"cut mid-transfer", content_server::FaultKind::Cut, 10},
      {"wrong byte", content_server::FaultKind::Corrupt, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The faults have no limit and outlive Restart, so the one from the previous case must be
    // removed or both would act on the same file.
    server_->ClearFaults();
    server_->AddFault({ServedPath(file), c.kind, c.value, std::nullopt});
    StartGame();
    ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
    AssetSystem()->StartDownHotFiles();
    // The wait is on the downloader itself, because a failed download sends no GameStart to wait
    // for.
    ASSERT_TRUE(FramesUntil([&] { return AssetSystem()->HotFileDownloader()->IsDone(); }));
    Frames(2);
    EXPECT_EQ(AssetSystem()->HotFileDownloader()->Status(), assets::EOperationStatus::Failed);
    EXPECT_EQ(log().Count("file name: " + file + ", err: "), 4u);  // the first try and 3 retries
    EXPECT_TRUE(log().Contains(LogLevel::Error, file + ": "));     // the downloader's own error
    EXPECT_FALSE(Saw("GameStart"));
    // The other bundles may well have been stored. What must be absent is the damaged file under
    // its final name, where a later start would count it as present, and any partial file.
    for (const std::string& cached : CachedFiles()) {
      EXPECT_NE(cached, file);
      EXPECT_EQ(cached.find(".part"), std::string::npos);
    }
    Restart();
  }
}

TEST_F(RoadTest, FailedPackageInitialisationWarnsAndStopsTheRoad) {
  // The package's cache folder cannot be made: a file stands where it belongs.
  const auto packageRoot = root_ / "persistent" / "brava" / kPackage;
  // Only the parent is created as a folder. The plain file written next takes the package folder's
  // own name, so the manifests folder below it cannot be made.
  std::filesystem::create_directories(packageRoot.parent_path());
  std::ofstream(packageRoot) << "not a folder";
  StartGame();
  Frames(200);
  const std::string expected = "err : the package cache folder " + (packageRoot / "manifests").string() +
                               " cannot be used";
  const auto warnings = log().Texts(LogLevel::Warning);
  // Only the start of the warning is fixed, so more text may follow it. The count of 1 shows that
  // the failure is reported once and not again on later frames.
  ASSERT_EQ(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) { return w.starts_with(expected); }),
            1)
      << "the warning, byte for byte";
  EXPECT_TRUE(events_.empty()) << "no framework event follows a failed initialisation";
  EXPECT_FALSE(log().Contains("开始执行更新远端资源版本 ->"));
}

// A cached script bundle of the right size with one wrong byte: the next start
// finds it on load, says why, fetches it again and starts the scripts.
TEST_F(RoadTest, DamagedCachedScriptBundleIsFetchedAgainAndTheGameStarts) {
  StartGame();
  ASSERT_TRUE(FramesUntil([&] { return Saw("HotUpdatePrepared"); }));
  AssetSystem()->StartDownHotFiles();
  // Waiting for the scripts to be running, not just for GameStart, makes sure the bundle has been
  // stored and read before it is damaged.
  ASSERT_TRUE(FramesUntil([&] { return log().Contains("ts代码加载完成, 进入游戏逻辑"); }));
  const std::string file = BundleFile("scripts.bundle");
  {
    // Opening for both input and output keeps the existing content, whereas output alone would
    // empty the file. The size therefore stays right and only the byte at offset 30 changes. The
    // inner block closes the stream before the next start reads the file.
    std::fstream stored(CacheDir() / file, std::ios::binary | std::ios::in | std::ios::out);
    stored.seekp(30);
    stored.put('\x5a');
  }
  const size_t requests = server_->RequestCount(ServedPath(file));
  Restart();
  StartGame();
  ASSERT_TRUE(FramesUntil([&] { return log().Contains("ts代码加载完成, 进入游戏逻辑"); }));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "decoded content CRC"));
  // Exactly one more request means the damaged copy was replaced at the first try and was not
  // fetched repeatedly.
  EXPECT_EQ(server_->RequestCount(ServedPath(file)), requests + 1);
  EXPECT_FALSE(log().Contains("script bundle \"main\" is missing"));
}

}  // namespace
}  // namespace boot_test
