// The login as a script runs it: the common configuration first, then the
// login, answered by the simulated SDK in a later frame.
#include <gtest/gtest.h>

#include "sdk/message_define.h"
#include "tests/sdk/orvi/orvi_fixture.h"

namespace VQ::SDK {
namespace {

using testing::OrviTest;

// What a script does: its own callbacks and the bus, nothing else.
struct ScriptStandIn {
  std::vector<SdkRequestData> configReplies;
  std::vector<SdkRequestData> loginReplies;

  void Start() {
    SdkMgr::CallSdk(std::string(MessageDefine::Msg_SDK_GetCommonConfig),
                    MakeSdkParam(std::nullopt, [this](const SdkRequestData& r) { configReplies.push_back(r); }));
    auto login = std::make_shared<SdkParam>();
    login->data = R"({"loginOption":1})";
    login->onResult = [this](const SdkRequestData& r) { loginReplies.push_back(r); };
    SdkMgr::CallSdk(std::string(MessageDefine::Msg_SDK_Login), login);
  }
};

class LoginEndToEnd : public OrviTest {};

TEST_F(LoginEndToEnd, ScriptGetsStatus100AndTheRecord) {
  sdk_.QueueAnswer(kBridge, "getConfigs", R"({"channel":"orvi"})");
  ScriptStandIn script;
  script.Start();

  auto login = java_->CallsTo(kBridge, "login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].args, (std::vector<android::JavaValue>{std::string("SDKComponent_Orvi"),
                                                            std::string("GetLoginToken"), std::string("4")}));
  EXPECT_EQ(login[0].signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  EXPECT_TRUE(script.loginReplies.empty());  // never inside the call

  sdk_.AnswerLast(kBridge, "login", R"({"result":"succeed","uid":"u-77","userId":"1001","third_id":"","cur_time":1700000000})");
  EXPECT_TRUE(script.loginReplies.empty());
  Frame();

  ASSERT_EQ(script.configReplies.size(), 1u);
  EXPECT_EQ(script.configReplies[0], SdkRequestData(1, std::string(R"({"channel":"orvi"})")));
  ASSERT_EQ(script.loginReplies.size(), 1u);
  EXPECT_EQ(script.loginReplies[0],
            SdkRequestData(100, std::string(R"({"result":"succeed","uid":"u-77","userId":"1001","third_id":"","cur_time":1700000000})")));
  EXPECT_EQ(SDKAdapter_Orvi::LoginClient, nullptr);
  EXPECT_TRUE(log().Contains("[SDK-登录] {\"result\":\"succeed\""));
}

}  // namespace
}  // namespace VQ::SDK
