#pragma once
// A clean engine with web requests polled every frame, a fresh framework root,
// and temporary streaming-assets and persistent folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <string>
#include <thread>

#include "boot/core.h"
#include "platform/engine/app.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/testing.h"
#include "platform/net/http_service.h"

namespace boot_test {

class BootTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameFramework::Core::ResetForTests();
    root_ = std::filesystem::temp_directory_path() /
            ("tavrin-boot-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "streaming");
    std::filesystem::create_directories(root_ / "persistent");
    engine::App::SetStreamingAssetsPath((root_ / "streaming").string());
    engine::App::SetPersistentDataPath((root_ / "persistent").string());
    engine::FrameDriver::AddPreFrameHook([] { net::HttpService::Poll(); });
  }

  void TearDown() override {
    EngineTest::TearDown();
    GameFramework::Core::ResetForTests();
    std::filesystem::remove_all(root_);
  }

  void WriteStreamingFile(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / "streaming" / name, std::ios::binary) << bytes;
  }

  // Runs frames until cond holds. Loopback requests need real time to travel,
  // so each frame also yields a millisecond; bounded by frame count and by a
  // few seconds of wall time.
  template <class F>
  bool FramesUntil(F cond, int limit = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < limit && !cond() && std::chrono::steady_clock::now() < deadline; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
  }

  std::filesystem::path root_;
};

}  // namespace boot_test
