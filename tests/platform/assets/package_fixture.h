/*
 * Gives asset tests a private folder tree with a server, a streaming and a persistent side, and
 * the steps to move a package through it. Publish and ShipBuiltin build a package and write it to
 * the server or the built-in folder; StartHost opens it in host mode, UpdateToRemote fetches
 * version and manifest, and Download gets the bundles. These steps share one root folder and one
 * server, and waiting on the network goes through FramesUntil, which drives the engine's frames.
 */
#pragma once
// Packages built in a temporary folder, served over loopback by the content
// server, and a package manager that a test drives frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/cache_files.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/package_manager.h"
#include "platform/engine/testing.h"
#include "tools/content-server/content_server.h"
#include "tools/pack/package_builder.h"

namespace assets_test {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline constexpr char kPackage[] = "DefaultPackage";

// Three bundles: ui depends on common; level holds a scene.
inline pack::PackageInput SamplePackage(const std::string& version, const std::string& greeting = "hello") {
  // In each bundle the addresses match the assets by position, so "data/blob" is the second asset,
  // "blob". Adding or moving an asset means changing both lists. The blob's text is built with a
  // length of 3 because it begins with a NUL.
  pack::PackageInput input{kPackage, version, {}};
  input.bundles.push_back({"common.bundle",
                           {},
                           {{"greeting", assets::AssetType::Text, Bytes(greeting)},
                            {"blob", assets::AssetType::Bytes, Bytes(std::string("\x00\x01\x02", 3))},
                            {"icon", assets::AssetType::Sprite, Bytes("png?")}},
                           {"text/greeting", "data/blob", "ui/icon"}});
  input.bundles.push_back({"ui.bundle",
                           {"common.bundle"},
                           {{"panel", assets::AssetType::Template,
                             Bytes(R"({"name": "Panel", "children": [{"name": "Title"}]})")}},
                           {"ui/panel"}});
  input.bundles.push_back({"level.bundle",
                           {"common.bundle"},
                           {{"level1", assets::AssetType::Scene,
                             Bytes(R"({"objects": [{"name": "Ground"}, {"name": "Sky"}]})")}},
                           {"scenes/level1"}});
  return input;
}

class PackageTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterized tests have slashes in their names, which would turn the folder name into
    // nested folders.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // Process id and test name together keep tests that run in parallel processes out of each
    // other's files. The folder is still cleared first, since a run that was cut short may have
    // left one under the same name.
    root_ = std::filesystem::temp_directory_path() / ("tavrin-pkg-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(ServerDir());
    std::filesystem::create_directories(StreamingDir());
    std::filesystem::create_directories(PersistentDir());
    assets::PackageManager::Initialize();
  }

  void TearDown() override {
    // Packages go first, while the server and the files they may be using still exist. The folder
    // is removed last, when nothing reads from it or writes to it.
    assets::PackageManager::Destroy();
    if (server_) server_->Stop();
    EngineTest::TearDown();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path ServerDir() const { return root_ / "server"; }
  std::filesystem::path StreamingDir() const { return root_ / "streaming"; }
  std::filesystem::path PersistentDir() const { return root_ / "persistent"; }
  assets::DeviceLayout Layout() const { return assets::DeviceLayout::ForPackage(PersistentDir(), kPackage); }
  std::filesystem::path BuiltinDir() const { return assets::BuiltinRoot(StreamingDir(), kPackage); }

  pack::BuiltPackage Publish(const pack::PackageInput& input) {
    auto built = pack::BuildPackage(input);
    pack::WritePackage(built, ServerDir());
    return built;
  }
  pack::BuiltPackage ShipBuiltin(const pack::PackageInput& input) {
    // Unlike Publish, this writes to the package's own subfolder of the streaming folder, where
    // the package looks for built-in content.
    auto built = pack::BuildPackage(input);
    pack::WritePackage(built, BuiltinDir());
    return built;
  }
  void WriteServerFile(const std::string& name, const std::string& bytes) {
    // Replaces a file of that name if there is one, so a test can damage something already
    // published. The temporary stream closes at the end of the statement, so the bytes are written
    // before the call returns.
    std::ofstream(ServerDir() / name, std::ios::binary) << bytes;
  }

  content_server::ContentServer& Server() {
    // Started on first use, so tests that never ask for a URL run without a server. Later calls
    // return the same one, which keeps the address stable across restarts of the package.
    if (!server_) {
      server_ = std::make_unique<content_server::ContentServer>(content_server::ServerOptions{ServerDir()});
      server_->Start();
    }
    return *server_;
  }
  std::string BaseUrl() { return Server().BaseUrl(); }

  // A fresh package, as a new start of the application would make it.
  std::shared_ptr<assets::Package> StartHost(std::string fallback = {}) {
    // Only the package object is discarded. The persistent folder stays, so the new package finds
    // what an earlier one saved or downloaded, as after a restart.
    assets::PackageManager::DestroyPackage(kPackage);
    auto package = assets::PackageManager::CreatePackage(kPackage);
    assets::HostPlayModeParameters params;
    params.persistentRoot = PersistentDir().string();
    params.streamingRoot = StreamingDir().string();
    params.builtinQueryServices = std::make_shared<assets::BuiltinQuery>(StreamingDir().string());
    // Without a fallback, both addresses are the test server's. Asking for the base URL also
    // starts that server.
    params.remoteServices =
        std::make_shared<assets::BaseUrlRemoteServices>(BaseUrl(), fallback.empty() ? BaseUrl() : fallback);
    auto init = package->InitializeAsync(params);
    // The ASSERT macros return without a value and so can't be used in a function that returns the
    // package. After a failure here the caller still gets a package, though not a usable one.
    EXPECT_TRUE(FramesUntil([&] { return init->IsDone(); }));
    EXPECT_EQ(init->Status(), assets::EOperationStatus::Succeed) << init->Error();
    return package;
  }

  // Version request, manifest update with auto-save and version save: the
  // road a host takes before downloading.
  bool UpdateToRemote(assets::Package& package) {
    auto version = package.RequestPackageVersionAsync(true, 5);
    if (!FramesUntil([&] { return version->IsDone(); }) || version->Status() != assets::EOperationStatus::Succeed) {
      ADD_FAILURE() << "version: " << version->Error();
      return false;
    }
    // The manifest is requested for the version the server just reported, so this step can't run
    // before the first has succeeded.
    auto manifest = package.UpdatePackageManifestAsync(version->PackageVersion(), true, 5);
    if (!FramesUntil([&] { return manifest->IsDone(); }) || manifest->Status() != assets::EOperationStatus::Succeed) {
      ADD_FAILURE() << "manifest: " << manifest->Error();
      return false;
    }
    // The version is saved last, after its manifest has arrived.
    return manifest->SavePackageVersion();
  }

  bool Download(assets::ResourceDownloaderOperation& downloader) {
    // True means only that the download finished within the limits; it may have failed, so callers
    // check the downloader's status as well.
    downloader.BeginDownload();
    return FramesUntil([&] { return downloader.IsDone(); });
  }

  // Runs frames until cond holds. Loopback transfers need real time, so each
  // frame also yields a millisecond; bounded by frames and by wall time.
  template <class F>
  bool FramesUntil(F cond, int limit = 20000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before each frame, so one that already holds runs no frames.
    for (int i = 0; i < limit && !cond() && std::chrono::steady_clock::now() < deadline; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition met by the very last frame counts. It may therefore run
    // again after it was true and should have no side effects.
    return cond();
  }

  // Every file in the cache's bundle folder is a complete, verified bundle of
  // one of the given manifests, and no partial file is left.
  void ExpectCacheVerified(const std::vector<const assets::Manifest*>& manifests) {
    // This looks only at files that are present: an empty folder passes, and a missing bundle goes
    // unnoticed. The folder itself must exist, or the iterator throws.
    for (const auto& entry : std::filesystem::directory_iterator(Layout().BundlesDir())) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(std::string(assets::kPartialSuffix))) << name;
      bool matched = false;
      for (const auto* manifest : manifests) {
        for (const auto& bundle : manifest->bundles) {
          if (bundle.file != name) continue;
          // The search goes on after a match, because two versions can share a file and its size
          // and CRC must then agree with both manifests.
          matched = true;
          EXPECT_EQ(entry.file_size(), bundle.size) << name;
          EXPECT_EQ(assets::detail::FileCrc32(entry.path()), bundle.fileCrc) << name;
        }
      }
      EXPECT_TRUE(matched) << "unexpected file in the cache: " << name;
    }
  }

  std::filesystem::path root_;
  std::unique_ptr<content_server::ContentServer> server_;
};

}  // namespace assets_test
