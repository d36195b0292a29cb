/*
 * Sends file requests and runs engine frames to show that an installed hook moves requests forward
 * without a direct poll, and that it can be installed again after an engine reset.
 */
#include "platform/net/frame_hook.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/testing.h"
#include "platform/net/http_request.h"

namespace {

class NetFrameHookTest : public engine::testing::EngineTest {
 protected:
  // The hook goes before the base class tears down, so no test inherits one.
  void TearDown() override {
    net::RemoveFrameHook();
    EngineTest::TearDown();
  }
};

TEST_F(NetFrameHookTest, FramesAdvanceRequestsOncePerFrame) {
  const auto path = std::filesystem::temp_directory_path() / ("net-hook-" + std::to_string(::getpid()));
  std::ofstream(path) << "frame text";
  const int id = net::InstallFrameHook();
  EXPECT_EQ(net::InstallFrameHook(), id);  // installing twice keeps one hook

  net::HttpRequest request("file://" + path.string());
  request.Send();
  Frame();
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Text(), "frame text");
  std::filesystem::remove(path);
}

TEST_F(NetFrameHookTest, HookIsInstalledAgainAfterAnEngineReset) {
  net::InstallFrameHook();
  // The reset bypasses RemoveFrameHook, so the second install must register anew; otherwise the
  // frame below would not advance the request.
  engine::ResetForTests();
  net::InstallFrameHook();
  const auto path = std::filesystem::temp_directory_path() / ("net-hook2-" + std::to_string(::getpid()));
  std::ofstream(path) << "again";
  net::HttpRequest request("file://" + path.string());
  request.Send();
  Frame();
  EXPECT_EQ(request.Text(), "again");
  std::filesystem::remove(path);
}

}  // namespace
