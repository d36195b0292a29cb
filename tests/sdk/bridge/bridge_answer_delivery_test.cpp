// A call through the bridge on the simulated device, answered the way the
// device answers: by an engine message that arrives in the next frame.
#include <gtest/gtest.h>

#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/engine/app.h"
#include "platform/engine/component.h"
#include "platform/engine/messages.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "sdk/bridge/orvi_bridge_api.h"

namespace OrviSDK_Bridge {
namespace {

// Stands in for the game's message handler. It accepts every method name and copies both views
// into strings, since the views need not stay valid after the call.
class Receiver : public engine::Component {
 public:
  bool ReceiveMessage(std::string_view method, std::string_view text) override {
    received.emplace_back(std::string(method), std::string(text));
    return true;
  }
  std::vector<std::pair<std::string, std::string>> received;
};

// Combines the engine, the frame hook and the simulated device, so an answer takes the whole path
// from Java to a component. The bridge is a shared instance and is reset on both sides of a test,
// while Java is still installed at the end.
class BridgeAnswerDelivery : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::MainThreadMessages::InstallFrameHook();
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Install(java_);
  }
  void TearDown() override {
    OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Uninstall();
    EngineTest::TearDown();
  }

  std::shared_ptr<android::SimulatedJava> java_ = std::make_shared<android::SimulatedJava>();
  android::PublisherSdkPreset sdk_{*java_};
};

TEST_F(BridgeAnswerDelivery, LoginAnswerArrivesInTheNextFrameNotInsideTheCall) {
  auto* receiver = engine::SceneObject::Create("SDKComponent_Orvi")->Add<Receiver>();
  const std::string answer = "{\"result\":\"succeed\",\"uid\":\"u1\"}";
  // Queued before the call, so the device has its answer ready at once. The empty list after login
  // therefore shows that delivery waits for the frame, and callers may finish their own
  // bookkeeping first.
  sdk_.QueueAnswer(android::PublisherSdkPreset::kBridgeClass, "login", answer);

  OrviBridgeAPI::instance.login("SDKComponent_Orvi", "GetLoginToken", "4");
  EXPECT_TRUE(receiver->received.empty());

  Frame();
  ASSERT_EQ(receiver->received.size(), 1u);
  EXPECT_EQ(receiver->received[0], std::make_pair(std::string("GetLoginToken"), answer));
}

// One call may be answered more than once. AnswerLast replies to the receiver and method named in
// the latest matching call, so it has to come after the request; both stages then arrive in one
// frame, in the order posted.
TEST_F(BridgeAnswerDelivery, RewardedVideoStagesArriveInOrder) {
  auto* receiver = engine::SceneObject::Create("SDKComponent_Orvi")->Add<Receiver>();
  OrviBridgeAPI::instance.showRewardVideoAd("SDKComponent_Orvi", "GetRewardVideo", "4");
  sdk_.AnswerLast(android::PublisherSdkPreset::kBridgeClass, "showRewardVideoAd", "start");
  sdk_.AnswerLast(android::PublisherSdkPreset::kBridgeClass, "showRewardVideoAd", "finish");
  Frame();
  ASSERT_EQ(receiver->received.size(), 2u);
  EXPECT_EQ(receiver->received[0].second, "start");
  EXPECT_EQ(receiver->received[1].second, "finish");
}

}  // namespace
}  // namespace OrviSDK_Bridge
