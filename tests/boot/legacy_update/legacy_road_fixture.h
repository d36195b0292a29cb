/*
 * Runs the updater end to end over real loopback HTTP, with its folders under one temporary root
 * named after the process and the test. A test lays out files with Package and Publish, starts the
 * updater with StartCheck or RunToEnd, and then reads the hot folder, the manager's state and the
 * server's request counts. Frames drive both the updater and the HTTP polling. Restart begins
 * another run over the same folders and server, so request counts add up across runs.
 */
#pragma once
// The older updater against the content server on a free loopback port,
// with temporary streaming-assets, persistent and served folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/game_path.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/testing.h"
#include "platform/net/http_service.h"
#include "tools/content-server/content_server.h"
#include "tools/content-server/legacy_documents.h"

namespace legacy_test {

namespace fs = std::filesystem;

class LegacyRoadTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AssetsUpdateConfig::ResetForTests();
    Core::ABManager::GamePath::ResetForTests();
    root_ = fs::temp_directory_path() / ("tavrin-legacy-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers under the same name would look like bundles from an earlier run.
    fs::remove_all(root_);
    for (const char* dir : {"streaming", "persistent", "served", "remote"}) fs::create_directories(root_ / dir);
    UseFolders();
    content_server::ServerOptions options;
    options.root = root_ / "served";
    server_ = std::make_unique<content_server::ContentServer>(options);
    server_->Start();
    // Read after Start, because the base URL contains the port the server was given.
    AssetsUpdateConfig::ResUrlIndexUrl = server_->BaseUrl() + "/resurl.html";
  }

  void TearDown() override {
    // The engine goes first, so the server and the folders outlast whatever it was still running.
    EngineTest::TearDown();
    server_.reset();
    AssetsUpdateConfig::ResetForTests();
    Core::ABManager::GamePath::ResetForTests();
    fs::remove_all(root_);
  }

  // Needed again after an engine reset. Requests are polled from the pre-frame hook, so they
  // advance as frames run.
  void UseFolders() {
    engine::App::SetStreamingAssetsPath((root_ / "streaming").string());
    engine::App::SetPersistentDataPath((root_ / "persistent").string());
    engine::FrameDriver::AddPreFrameHook([] { net::HttpService::Poll(); });
  }
  // A new run of the application: the engine starts over, the folders stay.
  void Restart() {
    // AssetsUpdateConfig is left alone, so the resource-URL address from SetUp still holds. The
    // manual clock goes back in so that time moves by the delta given to Frame.
    engine::ResetForTests();
    engine::FrameDriver::SetClock(std::make_shared<engine::ManualClock>());
    Core::ABManager::GamePath::ResetForTests();
    UseFolders();
  }

  static void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // anything reads them back.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Packaged bundles and their list.
  void Package(std::initializer_list<std::pair<const char*, std::string>> bundles, const char* version = "5.3.4") {
    for (const auto& [name, bytes] : bundles) WriteFile(root_ / "streaming" / name, bytes);
    // Written after the bundles, since the list is made from what lies in the folder.
    WriteFile(root_ / "streaming" / "abversion.txt", content_server::VersionListOf(root_ / "streaming", version));
  }
  // Bundles on the content server, with the resource-URL document.
  void Publish(std::initializer_list<std::pair<const char*, std::string>> bundles,
               content_server::LegacyDocumentOptions options = {}) {
    for (const auto& [name, bytes] : bundles) WriteFile(root_ / "remote" / name, bytes);
    options.bundles = root_ / "remote";
    content_server::WriteLegacyDocuments(root_ / "served", server_->BaseUrl(), options);
  }
  fs::path Served(const std::string& name) const { return root_ / "served" / "legacy" / "5.3.4" / name; }
  fs::path Hot(const std::string& name) const { return root_ / "persistent" / name; }
  size_t Requests(const std::string& name) const { return server_->RequestCount("/legacy/5.3.4/" + name); }

  // In these tests the first state follows a run that fetched from the server, the second a run
  // that found nothing to fetch.
  static bool Finished(const AssetsUpdateMgr* mgr) {
    return mgr->State == "UpdateResFinish" || mgr->State == "CheckResFinish";
  }

  // Frames until cond holds. Loopback requests and the MD5 worker need real
  // time, so each frame yields a millisecond; bounded in frames and seconds.
  template <class F>
  bool FramesUntil(F cond, double delta = 1.0 / 60.0, int limit = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < limit && !cond() && std::chrono::steady_clock::now() < deadline; ++i) {
      Frame(delta);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition that came true in the last frame still counts.
    return cond();
  }

  AssetsUpdateMgr* StartCheck() {
    mgr_ = AssetsUpdateMgr::GetInstance();
    return mgr_;
  }
  AssetsUpdateMgr* RunToEnd() {
    AssetsUpdateMgr* mgr = StartCheck();
    // The retry flag also ends the wait, so a failed run returns at once for the test to inspect
    // instead of running into the limit.
    EXPECT_TRUE(FramesUntil([&] { return Finished(mgr) || mgr->bCheckNetAndReDownload; })) << mgr->State;
    return mgr;
  }

  fs::path root_;
  std::unique_ptr<content_server::ContentServer> server_;
  // Borrowed from GetInstance and not cleared by Restart; take the pointer again for a new run.
  AssetsUpdateMgr* mgr_ = nullptr;
};

}  // namespace legacy_test
