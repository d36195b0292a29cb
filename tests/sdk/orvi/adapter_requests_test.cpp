// Every bound key through the simulated SDK: the Java call it makes and the
// slot it parks the request in.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/scene.h"
#include "runtime/errors.h"
#include "sdk/message_define.h"
#include "sdk/orvi/sdk_component_orvi.h"
#include "tests/sdk/orvi/orvi_fixture.h"

namespace VQ::SDK {
namespace {

using android::JavaValue;
using testing::OrviTest;
using testing::Replies;
using A = SDKAdapter_Orvi;

// Expands to the JNI descriptor of one Java String. Adjacent literals join at compile time, so "("
// S S ")V" reads "(Ljava/lang/String;Ljava/lang/String;)V": two strings in, void out.
#define S "Ljava/lang/String;"

// One request and what it must cause. The signature is compared only when javaMethod is set. The
// slot is held by address because it has to be read after the call, not when the table is built; a
// null slot means the row checks no slot at all.
struct Row {
  const char* key;
  OptText data;
  const char* javaMethod;  // null: no Java call
  std::vector<JavaValue> args;
  const char* signature;
  SdkParamPtr* slot;  // null: nothing parked
};

class AdapterRequests : public OrviTest {};

// Runs each row in isolation: clear the recorded calls, reset the adapter, send the request by
// key, then compare the single Java call and the parked request. A new binding needs a row here
// and a new count at the end.
TEST_F(AdapterRequests, EachBoundKeyMakesItsJavaCallAndParksInItsSlot) {
  const std::string rcv = "SDKComponent_Orvi";
  // Two pairs are easy to break. Msg_SDK_BindQuery and Msg_SDK_QueryDevice share the Java method
  // and the slot and differ only in the first argument, "1" or "2". Msg_SDK_Event_TETrack picks
  // its method by the exact case of eventName: "te_user_set" goes to setUserSet, "TE_USER_SET" to
  // setUserSetOnce.
  const std::vector<Row> rows = {
      {"Msg_SDK_Init", "{}", "initSDK", {rcv, "GetSDKInitResult", sdk_.Activity(), ""},
       "(" S S "Landroid/app/Activity;" S ")V", &A::InitClient},
      {"Msg_SDK_Login", R"({"loginOption":1})", "login", {rcv, "GetLoginToken", "4"}, "(" S S S ")V", &A::LoginClient},
      {"Msg_SDK_GetCommonConfig", std::nullopt, "getConfigs", {rcv, "GetCommonConfig"}, "(" S S ")V",
       &A::CommonConfigClient},
      {"Msg_SDK_PrivacyDialog", std::nullopt, nullptr, {}, nullptr, nullptr},
      {"Msg_SDK_FakeLogin", R"({"eventName":"acc","eventData":"pw"})", "customizeLogin",
       {rcv, "GetSDKLoginResult", "acc", "pw"}, "(" S S S S ")V", &A::fakeLoginClient},
      {"Msg_SDK_BindQuery", std::nullopt, "bindQuery", {"1", rcv, "GetBindQuery"}, "(" S S S ")V",
       &A::QueryBindAccountClient},
      {"Msg_SDK_QueryDevice", std::nullopt, "bindQuery", {"2", rcv, "GetBindQuery"}, "(" S S S ")V",
       &A::QueryBindAccountClient},
      {"Msg_SDK_BindOn", R"({"loginOption":3})", "bindOn", {"3", rcv, "GetBindOn"}, "(" S S S ")V", &A::BindOnClient},
      {"Msg_SDK_GetOrder", std::nullopt, "getOrderId", {rcv, "GetPaypalOrderId"}, "(" S S ")V", &A::GetOrderIdClient},
      {"Msg_SDK_Paypal", R"({"payprice_id":1,"product_id":"p1","product_name":"Gems","product_price":"6.00"})",
       "purchase", {rcv, "GetPaypalResult", "p1", "Gems", "6.00"}, "(" S S S S S ")V", &A::PaypalClient},
      {"Msg_SDK_CastOrder", R"({"orderid":"o9"})", "consume", {"o9"}, "(" S ")V", nullptr},
      {"Msg_SDK_SupOrder", std::nullopt, "queryOrder", {rcv, "GetAllQueryOrderResult"}, "(" S S ")V",
       &A::QueryOrderClient},
      {"Msg_SDK_Get_AllProduct", "[\"p1\",\"p2\"]", "pullProductInfoList",
       {rcv, "GetProductResultInfo", "[\"p1\",\"p2\"]"}, "(" S S S ")V", &A::PullProductClient},
      {"Msg_SDK_Play_Video", std::nullopt, "showRewardVideoAd", {rcv, "GetPlayRewardVideoResult", "4"},
       "(" S S S ")V", &A::VideoAdClient},
      {"Msg_SDK_Event_Track", R"({"eventName":"e","eventData":"d"})", "trackEvent", {"e", "d"}, "(" S S ")V", nullptr},
      {"Msg_SDK_Event_AFTrack", R"({"eventName":"e","eventData":"d"})", "afLogEvent", {"e", "d"}, "(" S S ")V",
       nullptr},
      {"Msg_SDK_Event_TETrack", R"({"eventName":"te_user_set","eventData":"d"})", "setUserSet", {"d"}, "(" S ")V",
       nullptr},
      {"Msg_SDK_Event_TETrack", R"({"eventName":"TE_USER_SET","eventData":"d"})", "setUserSetOnce", {"d"},
       "(" S ")V", nullptr},
      {"Msg_SDK_Event_FBTrack", R"({"eventName":"e","eventData":"d"})", "firebaseEvent", {"e", "d"}, "(" S S ")V",
       nullptr},
      {"Msg_SDK_Event_FaceBookTrack", R"({"eventName":"e","eventData":"d"})", "facebookEvent", {"e", "d"},
       "(" S S ")V", nullptr},
      {"Msg_SDK_Event_GMStatus", std::nullopt, "getGMSwitch", {rcv, "GetGmToolResult"}, "(" S S ")V",
       &A::gmToolClient},
      {"Msg_SDK_Set_CDkeyState", std::nullopt, "redeemCodeSwitch", {rcv, "GetRedeemCodeResult"}, "(" S S ")V",
       &A::redeemCodeClient},
      {"Msg_SDK_Use_CDkey", R"({"data":"ABC"})", "useRedeemCode", {rcv, "GetUseRedeemCodeResult", "ABC"},
       "(" S S S ")V", &A::useRedeemCodeClient},
      {"MSG_SDK_Event_PlayerGrade", std::nullopt, "review", {"123", "456"}, "(" S S ")V", nullptr},
      {"Msg_SDK_JoinQQ", std::nullopt, "joinQQGroup", {"Qp3TzRm8XcVb2NhLy6KwJd5FgSa7EuYo"}, "(" S ")V", nullptr},
      {"Msg_SDK_WebJump", R"({"content":"https://example.invalid/x"})", "openUrl", {"https://example.invalid/x"},
       "(" S ")V", nullptr},
      {"Msg_SDK_QuitGame", std::nullopt, nullptr, {}, nullptr, nullptr},
      {"Msg_SDK_WriteFile", R"({"name":"k","content":"v"})", nullptr, {}, nullptr, nullptr},
      {"Msg_SDK_ReadFile", R"({"name":"k"})", nullptr, {}, nullptr, nullptr},
      {"Msg_SDK_PushGameData", "SAVE-TEXT", "uploadGameData", {rcv, "GetPushGameData", "SAVE-TEXT"}, "(" S S S ")V",
       &A::pushGameDataClient},
      {"Msg_SDK_PullGameData", std::nullopt, "requestGameData", {rcv, "GetPullGameData"}, "(" S S ")V",
       &A::pullGameDataClient},
      {"Msg_SDK_DeleteGameData", std::nullopt, "deleteGameData", {rcv, "DeleteGameData"}, "(" S S ")V", nullptr},
      {"Msg_SDK_Get_LoginRecord", std::nullopt, "getRecord", {rcv, "GetUserRecord"}, "(" S S ")V",
       &A::getLoginRecordClient},
      {"Msg_SDK_Set_LoginRecord", "md5hash", "setRecord", {"md5hash", false}, "(" S "Z)V", &A::setLoginRecordClient},
  };

  // A set, because Msg_SDK_Event_TETrack has two rows: 34 rows give 33 distinct keys.
  std::set<std::string> covered;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " " + row.data.value_or("(null)"));
    // Recorded calls pile up across rows; without this the second row with a Java call would see
    // two calls and fail the size check below.
    java_->ClearCalls();
    SDKAdapter_Orvi::ResetForTests();
    SdkParamPtr request = MakeSdkParam(row.data);
    SdkMgr::CallSdk(row.key, request);
    covered.insert(row.key);

    std::vector<android::JavaCall> calls = BridgeCalls();
    if (row.javaMethod) {
      // ASSERT rather than EXPECT, since the next lines index calls[0] and must not run on an
      // empty list.
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].member, row.javaMethod);
      EXPECT_EQ(calls[0].args, row.args);
      EXPECT_EQ(calls[0].signature, row.signature);
    } else {
      EXPECT_TRUE(calls.empty());
    }
    // Compares pointers, so the slot must hold the very request that was sent, not an equal copy.
    // A reply can then reach the callback of that caller.
    if (row.slot) { EXPECT_EQ(*row.slot, request); }
  }
  // Every bound key is in the table, and nothing else parks requests.
  for (const auto& binding : SDKAdapter_Orvi::Bindings()) EXPECT_TRUE(covered.count(binding.key)) << binding.key;
  // Matches the 33 distinct keys of the table. Together with the loop above it also catches a key
  // bound twice, which the set lookup alone would let through.
  EXPECT_EQ(SDKAdapter_Orvi::Bindings().size(), 33u);
  EXPECT_EQ(SDKAdapter_Orvi::WebJumpClient, nullptr);
  EXPECT_EQ(SDKAdapter_Orvi::JoinQQClient, nullptr);
  EXPECT_EQ(SDKAdapter_Orvi::PlayerGradeClient, nullptr);
  // The Msg_SDK_QuitGame row expects neither a Java call nor a slot, so this flag is where its
  // effect shows. It is read after the loop and therefore has to survive the adapter resets of the
  // later rows.
  EXPECT_TRUE(engine::App::QuitRequested());
}

// Options 1, 2 and 3 become "4", "2" and "3"; the other values tried, zero, too large and
// negative, fall back to "1" instead of failing.
TEST_F(AdapterRequests, LoginOptionMapsToTheSdkLoginType) {
  const std::pair<int, const char*> cases[] = {{1, "4"}, {2, "2"}, {3, "3"}, {0, "1"}, {7, "1"}, {-1, "1"}};
  for (auto [option, type] : cases) {
    java_->ClearCalls();
    SdkMgr::CallSdk("Msg_SDK_Login", MakeSdkParam("{\"loginOption\":" + std::to_string(option) + "}"));
    ASSERT_EQ(BridgeCalls().size(), 1u);
    // Index 2 is the login type, after the receiver name and the callback method name. Option 7,
    // for example, must arrive as the string "1".
    EXPECT_EQ(BridgeCalls()[0].args[2], JavaValue(std::string(type))) << option;
  }
}

// Both values are set before the requests that carry them: the group key travels as the only
// argument of joinQQGroup, the secret as the fourth of initSDK, after the activity.
TEST_F(AdapterRequests, SettingsReplaceTheGroupKeyAndTheInitSecretAndNeverReachTheLog) {
  SDKAdapter_Orvi::SetJoinQQGroupKey("GROUPKEY-42");
  SDKAdapter_Orvi::SetInitSecret("INIT-SECRET-7");
  SdkMgr::CallSdk("Msg_SDK_JoinQQ", MakeSdkParam());
  SdkMgr::CallSdk("Msg_SDK_Init", MakeSdkParam());
  auto calls = BridgeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], JavaValue(std::string("GROUPKEY-42")));
  EXPECT_EQ(calls[1].args[3], JavaValue(std::string("INIT-SECRET-7")));
  // Checked after both calls, so a log line written while either request was handled would be
  // caught.
  EXPECT_FALSE(log().Contains("GROUPKEY-42"));
  EXPECT_FALSE(log().Contains("INIT-SECRET-7"));
}

// A second configuration request doesn't reuse the receiver of the first, so two requests leave
// two root objects of the same name in the scene.
TEST_F(AdapterRequests, GetCommonConfigAddsAReceiverEveryTime) {
  SdkMgr::CallSdk("Msg_SDK_GetCommonConfig", MakeSdkParam());
  SdkMgr::CallSdk("Msg_SDK_GetCommonConfig", MakeSdkParam());
  int receivers = 0;
  for (engine::SceneObject* root : engine::SceneObject::Roots()) {
    // Name and component must both match; a root that merely shares the name isn't counted.
    if (root->Name() == "SDKComponent_Orvi" && root->Get<SDKComponent_Orvi>()) ++receivers;
  }
  EXPECT_EQ(receivers, 2);
}

// The adapter parks the request before it parses the payload. A null, empty, malformed or wrongly
// typed login payload therefore throws out of CallSdk but leaves the request in the slot, with no
// Java call made and no reply sent.
TEST_F(AdapterRequests, BadPayloadsFailTheCallerAfterTheSlotWasSet) {
  struct Case {
    const char* key;
    OptText data;
    SdkParamPtr* slot;
  };
  // Covers different ways to fail: no data, empty text, broken JSON, a string where a number is
  // needed ("1" for 1), a missing member (content) and an array in place of an object.
  const Case cases[] = {
      {"Msg_SDK_Login", std::nullopt, &A::LoginClient},
      {"Msg_SDK_Login", "", &A::LoginClient},
      {"Msg_SDK_Login", "{oops", &A::LoginClient},
      {"Msg_SDK_Login", R"({"loginOption":"1"})", &A::LoginClient},
      {"Msg_SDK_Use_CDkey", "", &A::useRedeemCodeClient},
      {"Msg_SDK_Event_Track", "", nullptr},
      {"Msg_SDK_WriteFile", R"({"name":"k"})", nullptr},
      {"Msg_SDK_ReadFile", "[]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.data.value_or("(null)"));
    java_->ClearCalls();
    Replies replies;
    SdkParamPtr request = replies.Request(c.data);
    // The exception type is left open here; only the null request below pins one.
    EXPECT_ANY_THROW(SdkMgr::CallSdk(c.key, request));
    if (c.slot) { EXPECT_EQ(*c.slot, request); }
    EXPECT_TRUE(BridgeCalls().empty());
    EXPECT_TRUE(replies.got.empty());
  }
  // A null request reaches a handler as a host error too.
  EXPECT_THROW(SdkMgr::CallSdk("Msg_SDK_Login", nullptr), runtime::NullReferenceError);
}

// Unlike login, a purchase with empty data doesn't throw. The handler returns quietly after
// parking, so the caller gets neither an exception nor a reply.
TEST_F(AdapterRequests, EmptyPurchasePayloadOnlyParks) {
  Replies replies;
  SdkParamPtr request = replies.Request("");
  SdkMgr::CallSdk("Msg_SDK_Paypal", request);
  EXPECT_EQ(A::PaypalClient, request);
  EXPECT_TRUE(BridgeCalls().empty());
  EXPECT_TRUE(replies.got.empty());
}

// The slot is set before the bridge is used, so even when there is no bridge and the call throws,
// LoginClient already holds the request.
TEST_F(AdapterRequests, NoBridgeOffAndroidFailsTheCaller) {
  engine::App::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  Replies replies;
  SdkParamPtr request = replies.Request(R"({"loginOption":1})");
  EXPECT_THROW(SdkMgr::CallSdk("Msg_SDK_Login", request), runtime::NullReferenceError);
  EXPECT_EQ(A::LoginClient, request);
}

// Registering on a bound key adds a handler and keeps the adapter's. The script handler looks at
// LoginClient to tell the order: it equals the request only if the adapter has already run. The
// single entry also shows that the handler ran once.
TEST_F(AdapterRequests, ScriptHandlerOnABoundKeyRunsAfterTheAdapter) {
  std::vector<std::string> order;
  SdkMgr::Register("Msg_SDK_Login", [&](const SdkParamPtr& p) {
    order.push_back(A::LoginClient == p ? "script after adapter" : "script first");
  });
  SdkMgr::CallSdk("Msg_SDK_Login", MakeSdkParam(R"({"loginOption":2})"));
  EXPECT_EQ(order, std::vector<std::string>{"script after adapter"});
}

// These requests carry no callback, so a handler that answers at once has to cope with its absence
// instead of calling an empty function.
TEST_F(AdapterRequests, ImmediateRepliesWithoutCallbackRaiseNothing) {
  for (const char* key : {"Msg_SDK_PrivacyDialog", "Msg_SDK_Set_LoginRecord"}) {
    EXPECT_NO_THROW(SdkMgr::CallSdk(key, MakeSdkParam("x"))) << key;
  }
  // Sent apart from the loop because this key needs a JSON object with name and content; the plain
  // "x" used above would throw while being parsed.
  EXPECT_NO_THROW(SdkMgr::CallSdk("Msg_SDK_WriteFile", MakeSdkParam(R"({"name":"k","content":"v"})")));
}

#undef S

}  // namespace
}  // namespace VQ::SDK
