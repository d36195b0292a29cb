#pragma once
// A content server on loopback with a package built in-process, a start-up
// object reading a configuration that points at it, and a record of the
// framework events of the start-up road.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boot/boot.h"
#include "boot/brava_asset_system.h"
#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/assets/package_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/net/http_service.h"
#include "runtime/message_manager.h"
#include "script/js_env_mgr.h"
#include "tests/boot/boot_fixture.h"
#include "tools/content-server/content_server.h"
#include "tools/pack/package_builder.h"

namespace boot_test {

inline constexpr const char* kPackage = "Game";

// Three bundles; the script bundle "main" depends on the common one.
inline pack::PackageInput MakePackageInput(const std::string& version) {
  auto bytes = [](std::string s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  pack::PackageInput input{kPackage, version, {}};
  input.bundles.push_back({"common.bundle", {}, {{"shared", assets::AssetType::Bytes, bytes("shared bytes")}}, {"shared"}});
  input.bundles.push_back({"scripts.bundle",
                           {"common.bundle"},
                           {{"main", assets::AssetType::Text, bytes("globalThis.__road = 1;")}},
                           {"main"}});
  input.bundles.push_back({"ui.bundle",
                           {"common.bundle"},
                           {{"panel", assets::AssetType::Template, bytes(R"({"name":"panel"})")}},
                           {"ui/panel"}});
  return input;
}

class RoadTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    JsEnvMgr::DebuggerPort = -1;  // the scripts of "main" run: no debugger on a fixed port
    served_ = root_ / "server" / "StreamingAssets" / "brava" / kPackage;
    std::filesystem::create_directories(served_);
    built_ = pack::BuildPackage(MakePackageInput("1.0.0"));
    pack::WritePackage(built_, served_);
    content_server::ServerOptions options;
    options.root = root_ / "server";
    server_ = std::make_unique<content_server::ContentServer>(options);
    server_->Start();
  }
  void TearDown() override {
    BootTest::TearDown();
    MessageManager::Singleton().Clear();  // handlers the test put on the SDK bus
    if (server_) server_->Stop();
  }

  // The path a file of the package is served under.
  std::string ServedPath(const std::string& file) const {
    return std::string("/StreamingAssets/brava/") + kPackage + "/" + file;
  }
  std::string BundleFile(const std::string& bundle) const { return built_.manifest.FindBundle(bundle)->file; }
  std::filesystem::path CacheDir() const { return root_ / "persistent" / "brava" / kPackage / "bundles"; }
  std::vector<std::string> CachedFiles() const {
    std::vector<std::string> names;
    if (std::filesystem::exists(CacheDir()))
      for (const auto& entry : std::filesystem::directory_iterator(CacheDir()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Writes the configuration and creates the start-up object; records events.
  GameFramework::Boot* StartGame() {
    WriteStreamingFile("config.versioncfg", R"({"HostServer":")" + server_->BaseUrl() +
                                                R"(","DefaultPackageName":"Game","Version":"1.0.0"})");
    engine::SceneObject* holder = engine::SceneObject::Create("Boot");
    GameFramework::Boot* boot = holder->Add<GameFramework::Boot>();
    auto* root = GameFramework::Core::Interface();
    using namespace GameFramework::CoreSystem;
    root->RegisterEvent<BravaPackageInit>([this](const auto&) { events_.push_back("BravaPackageInit"); });
    root->RegisterEvent<GameStart>([this](const auto&) { events_.push_back("GameStart"); });
    root->RegisterEvent<HotUpdatePrepared>([this](const auto&) { events_.push_back("HotUpdatePrepared"); });
    root->RegisterEvent<PatchOperationDownloadProgress>(
        [this](const PatchOperationDownloadProgress& p) { progress_.push_back(p); });
    return boot;
  }

  // As a new run of the application: a clean engine and framework root over
  // the same folders.
  void Restart() {
    events_.clear();
    progress_.clear();
    log().Clear();
    engine::ResetForTests();
    GameFramework::Core::ResetForTests();
    engine::App::SetStreamingAssetsPath((root_ / "streaming").string());
    engine::App::SetPersistentDataPath((root_ / "persistent").string());
    engine::FrameDriver::SetClock(std::make_shared<engine::ManualClock>());
    engine::FrameDriver::AddPreFrameHook([] { net::HttpService::Poll(); });
  }

  std::shared_ptr<GameFramework::CoreSystem::BravaAssetSystem> AssetSystem() {
    return std::dynamic_pointer_cast<GameFramework::CoreSystem::BravaAssetSystem>(
        GameFramework::Core::Interface()->GetSystem<GameFramework::CoreSystem::IBravaAssetSystem>());
  }
  bool Saw(const std::string& event) const { return std::find(events_.begin(), events_.end(), event) != events_.end(); }

  std::filesystem::path served_;
  pack::BuiltPackage built_;
  std::unique_ptr<content_server::ContentServer> server_;
  std::vector<std::string> events_;
  std::vector<GameFramework::CoreSystem::PatchOperationDownloadProgress> progress_;
};

}  // namespace boot_test
