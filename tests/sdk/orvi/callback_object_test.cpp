// The callback object: log lines, conversion failures and masked secrets.
#include <gtest/gtest.h>

#include "sdk/orvi/answer_log_mask.h"
#include "sdk/orvi/sdk_component_orvi.h"
#include "tests/sdk/orvi/orvi_fixture.h"

namespace VQ::SDK {
namespace {

using testing::OrviTest;
using testing::Replies;
using A = SDKAdapter_Orvi;

class CallbackObject : public OrviTest {};

// Most texts here are broken on purpose. The raw text has to be in the log even when converting it
// throws, so the line must be written first.
TEST_F(CallbackObject, LogLinesComeBeforeTheConversion) {
  struct Case {
    const char* method;
    const char* text;
    const char* line;  // null: not logged
  };
  // The tag in brackets tells similar lines apart: GetPullGameData and DeleteGameData both write
  // "orviRequestDataResult". The two methods with a null line must write nothing at the plain
  // level.
  const Case cases[] = {
      {"GetLoginToken", "", "[SDK-登录] "},
      {"GetCommonConfig", "{}", "[SDK-公共参数] {}"},
      {"GetSDKLoginResult", "x", "[SDK-假登陆] x"},
      {"GetBindQuery", "{bad", "[SDK-查询绑定] {bad"},
      {"GetBindOn", "{bad", "[SDK-绑定账号] {bad"},
      {"GetPlayRewardVideoResult", "{bad", "[SDK-广告] orviRewardAdResult = {bad"},
      {"GetPushGameData", "{bad", "[SDK-上传云存档] orviUploadDataResult = {bad"},
      {"GetPullGameData", "{bad", "[SDK-拉取云存档] orviRequestDataResult = {bad"},
      {"DeleteGameData", "whatever", "[SDK-删除云存档] orviRequestDataResult = whatever"},
      {"GetUserRecord", "{bad", "[SDK-获取登录状态] LoginRecord = {bad"},
      {"SetUserRecord", "whatever", "[SDK-设置登录状态] LoginRecord = whatever"},
      {"GetPaypalResult", "{bad", nullptr},
      {"GetProductResultInfo", "{bad", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The check below compares the whole list of plain lines, so a line left from the previous
    // case would fail it.
    log().Clear();
    // Called directly, Receive lets the conversion error through to its caller. An answer
    // delivered through the simulated SDK has it logged as an exception instead, as the next test
    // shows.
    try {
      SDKComponent_Orvi::Receive(c.method, c.text);
    } catch (const std::exception&) {
      // a text that does not convert leaves the method
    }
    if (c.line) {
      EXPECT_EQ(log().Texts(engine::LogLevel::Plain), std::vector<std::string>{c.line});
    } else {
      EXPECT_TRUE(log().Texts(engine::LogLevel::Plain).empty());
    }
  }
  // Counts all registered callback methods; the table above exercises 13 of the 19.
  EXPECT_EQ(SDKComponent_Orvi::Receivers().size(), 19u);
  // An unknown method name is reported by the return value, not by an exception.
  EXPECT_FALSE(SDKComponent_Orvi::Receive("NoSuchMethod", "x"));
}

// A broken answer must not use up the request. It stays in PaypalClient, and a later valid answer
// still completes it: "succeed" gives status 100.
TEST_F(CallbackObject, InvalidAnswerIsLoggedAndDroppedAndTheSlotWaits) {
  // Needed before any answer is delivered; without a receiver object the answer would be lost, and
  // the exception line would never appear.
  MakeReceiver();
  Replies replies;
  SdkParamPtr request = replies.Request(R"({"product_id":"p"})");
  SdkMgr::CallSdk("Msg_SDK_Paypal", request);
  Answer("purchase", "not json");
  EXPECT_TRUE(replies.got.empty());
  EXPECT_EQ(A::PaypalClient, request);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "GetPaypalResult: not valid JSON"));
  Answer("purchase", R"({"result":"succeed","order_id":"o"})");
  ASSERT_EQ(replies.got.size(), 1u);
  EXPECT_EQ(replies.got[0].statusCode, 100);
}

// An empty text gives no record and doesn't throw. For these methods that ends in exactly one
// error line and no reply, so the script's callback stays silent.
TEST_F(CallbackObject, AnswersWithoutARecordAreLoggedErrorsWhereNoReplyIsDefined) {
  const std::pair<const char*, SdkParamPtr*> cases[] = {
      {"GetUserRecord", &A::getLoginRecordClient}, {"GetBindQuery", &A::QueryBindAccountClient},
      {"GetBindOn", &A::BindOnClient},             {"GetPushGameData", &A::pushGameDataClient},
      {"GetPullGameData", &A::pullGameDataClient},
  };
  // Fills the slot directly and calls Receive by name, so neither the Java bridge nor a receiver
  // object takes part.
  for (auto [method, slot] : cases) {
    SCOPED_TRACE(method);
    log().Clear();
    Replies replies;
    *slot = replies.Request();
    SDKComponent_Orvi::Receive(method, "");
    EXPECT_TRUE(replies.got.empty());
    EXPECT_EQ(log().Texts(engine::LogLevel::Error).size(), 1u);
  }
  log().Clear();
  Replies replies;
  A::getLoginRecordClient = replies.Request();
  // A record that converts but lacks login_md5 is treated the same way, and the error names the
  // missing member.
  SDKComponent_Orvi::Receive("GetUserRecord", R"({"result":"succeed"})");
  EXPECT_TRUE(replies.got.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "login_md5"));
}

TEST_F(CallbackObject, AnswersToAMissingReceiverAreLost) {
  Replies replies;
  SdkMgr::CallSdk("Msg_SDK_BindQuery", replies.Request());  // no Msg_SDK_GetCommonConfig first
  Answer("bindQuery", R"({"result":"succeed","isBind":true})");
  EXPECT_TRUE(replies.got.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "SDKComponent_Orvi"));
}

// Follows secrets in both directions: the password inside the request, of which only the account
// name is logged, and the values inside answers. "Token" and the nested "secret" object show that
// neither letter case nor depth gets a value past the mask.
TEST_F(CallbackObject, SecretsAreMaskedInTheLog) {
  MakeReceiver();
  SdkMgr::CallSdk("Msg_SDK_FakeLogin", MakeSdkParam(R"({"eventName":"player1","eventData":"pw-Xy9!"})"));
  Answer("customizeLogin", R"({"result":"succeed","password":"pw-Xy9!","Token":"tk-123","nested":{"secret":{"a":"s3"}}})");
  SdkMgr::CallSdk("Msg_SDK_Login", MakeSdkParam(R"({"loginOption":1})"));
  Answer("login", R"({"result":"succeed","uid":"u","token" : "tk-456"})");
  for (const char* secret : {"pw-Xy9!", "tk-123", "tk-456", "s3"}) EXPECT_FALSE(log().Contains(secret)) << secret;
  EXPECT_TRUE(log().Contains("[SDK-FakeLogin] player1"));
  // Only the value changes; the spaces around the colon stay as they were received.
  EXPECT_TRUE(log().Contains(R"([SDK-登录] {"result":"succeed","uid":"u","token" : "***"})"));
}

// Masking works on text that needn't be valid JSON. A number or a whole object is replaced by the
// string "***", an escaped quote doesn't end a value, and an unterminated value is masked to the
// end. Secret words used as values or array items are left alone.
TEST(AnswerLogMaskTest, MasksValuesOfSecretMembersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"password":"p","user":"u"})", R"({"password":"***","user":"u"})"},
      {R"({"SECRET":12,"x":[1,2]})", R"({"SECRET":"***","x":[1,2]})"},
      {R"({"token":{"a":"b","c":["d"]},"e":1})", R"({"token":"***","e":1})"},
      {R"({"note":"password","token":"a\"b"})", R"({"note":"password","token":"***"})"},
      {R"(["token","password"])", R"(["token","password"])"},
      {R"({"token":"unterminated)", R"({"token":"***")"},
      {"plain text, no JSON", "plain text, no JSON"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(MaskSecrets(in), out) << in;
}

}  // namespace
}  // namespace VQ::SDK
