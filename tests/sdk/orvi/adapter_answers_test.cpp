// Answers of the simulated SDK, delivered as engine messages to the callback
// object, and the replies the parked requests receive.
#include <gtest/gtest.h>

#include "sdk/orvi/sdk_component_orvi.h"
#include "tests/sdk/orvi/orvi_fixture.h"

namespace VQ::SDK {
namespace {

using testing::OrviTest;
using testing::Replies;
using A = SDKAdapter_Orvi;

// Shortens the expected replies. Absent texts stay nullopt, so R(1) and R(1, "") are different
// replies and the tables below can tell them apart.
SdkRequestData R(int code, OptText json = std::nullopt, OptText err = std::nullopt) {
  return SdkRequestData(code, std::move(json), std::move(err));
}

// One request together with the bridge answers it gets, the exact replies that must follow, and
// the state of its parking slot afterwards.
struct AnswerRow {
  const char* name;
  const char* key;
  OptText data;
  const char* javaMethod;  // whose last call is answered
  // Delivered in order to the same request. The number of replies may be smaller, since some
  // answers are passed over in silence.
  std::vector<std::string> answers;
  std::vector<SdkRequestData> replies;
  // Holds the slot's address and not its content, because the table is built before any request is
  // parked and the slot is read after the answers.
  SdkParamPtr* slot;
  // True means that the request stays parked and a further answer would reach it again; false
  // means that the last answer released it.
  bool slotKept;
};

class AdapterAnswers : public OrviTest {
 protected:
  // Sends the row's request over the bus, which parks it in the adapter and calls the bridge. It
  // then answers that bridge call and compares what the request's callback has collected.
  void Run(const AnswerRow& row) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture, and many leave their request parked. The reset keeps a leftover
    // from taking part in the next row.
    SDKAdapter_Orvi::ResetForTests();
    Replies replies;
    SdkParamPtr request = replies.Request(row.data);
    SdkMgr::CallSdk(row.key, request);
    // All answers are sent before the single Frame below, so the init row must get both of its
    // replies, in order, within one frame.
    for (const std::string& text : row.answers) sdk_.AnswerLast(kBridge, row.javaMethod, text);
    Frame();
    // Compares the whole list, so a missing, doubled or reordered reply fails as well as a wrong
    // code or text.
    EXPECT_EQ(replies.got, row.replies);
    // Compares pointers: the slot must hold this very request, not just an equal one.
    if (row.slot) { EXPECT_EQ(*row.slot == request, row.slotKept); }
  }
};

// An empty answer isn't treated alike everywhere. Login, purchase, video, orders and products turn
// it into their failure code, init style answers pass it on with code 1, and pushing or pulling
// game data, the bind query and the login record stay silent and keep the request parked.
TEST_F(AdapterAnswers, AnswerTextsBecomeReplies) {
  // Answers travel as engine messages, so the receiving object must exist before the first one is
  // delivered. Tests that call SDKComponent_Orvi::Receive directly do without it.
  MakeReceiver();
  // The trailing "x" is unknown to the record. It must be gone from the reply, which shows that
  // the reply is written from the parsed record and isn't the raw answer.
  const std::string login = R"({"result":"succeed","uid":"u1","userId":"9","third_id":"t","cur_time":5,"x":1})";
  // Replies can differ from the answer in value too. In a purchase "6.00" becomes 6.0, "abc"
  // becomes 0.0 without failing, and "usd" supplies the price. Seven video answers give five
  // replies, as an unknown or missing result adds none. An account that isn't bound reports
  // third_type 0 although the answer said 2, and a reward count of 5 is written as the text "5".
  // Success needs the exact word "succeed"; for the redeem switch, open must also be exactly 1, so
  // 2 counts as closed.
  const std::vector<AnswerRow> rows = {
      // Login.
      {"login ok", "Msg_SDK_Login", R"({"loginOption":1})", "login", {login},
       {R(100, R"({"result":"succeed","uid":"u1","userId":"9","third_id":"t","cur_time":5})")}, &A::LoginClient, false},
      {"login failed", "Msg_SDK_Login", R"({"loginOption":1})", "login", {R"({"result":"failed"})"}, {R(110)},
       &A::LoginClient, false},
      {"login empty", "Msg_SDK_Login", R"({"loginOption":1})", "login", {""}, {R(110)}, &A::LoginClient, false},
      {"login Succeed is not succeed", "Msg_SDK_Login", R"({"loginOption":1})", "login", {R"({"result":"Succeed"})"},
       {R(110)}, &A::LoginClient, false},
      // Init, common config, fake login: 1 whatever the text.
      {"init", "Msg_SDK_Init", std::nullopt, "initSDK", {"anything", "again"}, {R(1), R(1)}, &A::InitClient, true},
      {"config", "Msg_SDK_GetCommonConfig", std::nullopt, "getConfigs", {R"({"c":1})"}, {R(1, R"({"c":1})")},
       &A::CommonConfigClient, true},
      {"fake login", "Msg_SDK_FakeLogin", R"({"eventName":"a","eventData":"b"})", "customizeLogin", {"raw"},
       {R(1, "raw")}, &A::fakeLoginClient, true},
      // Purchase.
      {"purchase ok", "Msg_SDK_Paypal", R"({"product_id":"p"})", "purchase",
       {R"({"result":"succeed","msg":"m","product_id":"p","order_id":"o1","pay_amount":"6.00","is_test":true,"usd":0.99})"},
       {R(100, R"({"result":"succeed","msg":"m","name":null,"pay_type":null,"product_id":"p","price":0.99,)"
               R"("order_id":"o1","pay_amount":6.0,"is_real_pay":true,"is_test":true})")},
       &A::PaypalClient, true},
      {"purchase bad amount", "Msg_SDK_Paypal", R"({"product_id":"p"})", "purchase",
       {R"({"result":"cancel","order_id":"o1","pay_amount":"abc"})"},
       {R(101, R"({"result":"cancel","msg":null,"name":null,"pay_type":null,"product_id":null,"price":0.0,)"
               R"("order_id":"o1","pay_amount":0.0,"is_real_pay":true,"is_test":false})")},
       &A::PaypalClient, true},
      {"purchase empty", "Msg_SDK_Paypal", R"({"product_id":"p"})", "purchase", {""}, {R(101)}, &A::PaypalClient,
       true},
      // Rewarded video: every stage of one showing reaches the one request.
      {"video stages", "Msg_SDK_Play_Video", std::nullopt, "showRewardVideoAd",
       {R"({"result":"ad_reward_started","ecpm":"12"})", R"({"result":"ad_reward_finished","ecpm":"12"})",
        R"({"result":"ad_reward_clicked"})", R"({"result":"ad_reward_closed"})", R"({"result":"ad_reward_failed"})",
        R"({"result":"ad_reward_other"})", R"({"ecpm":"1"})"},
       {R(100, R"({"ecpm":"12"})"), R(101, R"({"ecpm":"12"})"), R(103), R(102), R(110)}, &A::VideoAdClient, true},
      {"video empty on Android", "Msg_SDK_Play_Video", std::nullopt, "showRewardVideoAd", {""}, {R(110)},
       &A::VideoAdClient, true},
      // Redeem switch and redeem codes.
      {"switch open", "Msg_SDK_Set_CDkeyState", std::nullopt, "redeemCodeSwitch", {R"({"result":"succeed","open":1})"},
       {R(1)}, &A::redeemCodeClient, true},
      {"switch closed", "Msg_SDK_Set_CDkeyState", std::nullopt, "redeemCodeSwitch",
       {R"({"result":"succeed","open":0})"}, {R(0)}, &A::redeemCodeClient, true},
      {"switch open 2 is not open", "Msg_SDK_Set_CDkeyState", std::nullopt, "redeemCodeSwitch",
       {R"({"result":"succeed","open":2})"}, {R(0)}, &A::redeemCodeClient, true},
      {"switch failed", "Msg_SDK_Set_CDkeyState", std::nullopt, "redeemCodeSwitch", {R"({"result":"no"})"}, {R(0)},
       &A::redeemCodeClient, false},
      {"switch empty", "Msg_SDK_Set_CDkeyState", std::nullopt, "redeemCodeSwitch", {""}, {R(0)}, &A::redeemCodeClient,
       false},
      {"code ok", "Msg_SDK_Use_CDkey", R"({"data":"C"})", "useRedeemCode",
       {R"({"result":"succeed","code":"7","data":[{"id":"gem","num":5}]})"}, {R(1, R"([{"id":"gem","num":"5"}])", "7")},
       &A::useRedeemCodeClient, false},
      {"code no rewards", "Msg_SDK_Use_CDkey", R"({"data":"C"})", "useRedeemCode",
       {R"({"result":"succeed","code":"7","data":[]})"}, {R(0, std::nullopt, "-3")}, &A::useRedeemCodeClient, false},
      {"code empty", "Msg_SDK_Use_CDkey", R"({"data":"C"})", "useRedeemCode", {"null"}, {R(0, std::nullopt, "-3")},
       &A::useRedeemCodeClient, false},
      // Cloud save.
      {"push ok", "Msg_SDK_PushGameData", "SAVE", "uploadGameData", {R"({"result":"succeed","last_time":3})"}, {R(1)},
       &A::pushGameDataClient, true},
      {"push failed", "Msg_SDK_PushGameData", "SAVE", "uploadGameData", {R"({"result":"x"})"}, {R(0)},
       &A::pushGameDataClient, true},
      {"push empty", "Msg_SDK_PushGameData", "SAVE", "uploadGameData", {""}, {}, &A::pushGameDataClient, true},
      {"pull ok", "Msg_SDK_PullGameData", std::nullopt, "requestGameData",
       {R"({"result":"succeed","gameData":"G","ver":"2"})"}, {R(1, R"({"data":"G","ver":"2"})")},
       &A::pullGameDataClient, true},
      {"pull failed", "Msg_SDK_PullGameData", std::nullopt, "requestGameData", {R"({"result":"x"})"},
       {R(0, R"({"data":"","ver":""})")}, &A::pullGameDataClient, true},
      {"pull empty", "Msg_SDK_PullGameData", std::nullopt, "requestGameData", {"null"}, {}, &A::pullGameDataClient,
       true},
      // Bind query and bind on.
      {"bound", "Msg_SDK_BindQuery", std::nullopt, "bindQuery",
       {R"({"result":"succeed","isBind":true,"uid":"u","third_id":"t","third_type":2})"},
       {R(1, R"({"result":"succeed","isBind":true,"uid":"u","third_id":"t","third_type":2})")},
       &A::QueryBindAccountClient, true},
      {"not bound", "Msg_SDK_QueryDevice", std::nullopt, "bindQuery",
       {R"({"result":"succeed","isBind":false,"third_type":2})"},
       {R(0, R"({"result":"succeed","isBind":false,"uid":null,"third_id":null,"third_type":0})")},
       &A::QueryBindAccountClient, true},
      {"bind query empty", "Msg_SDK_BindQuery", std::nullopt, "bindQuery", {""}, {}, &A::QueryBindAccountClient, true},
      {"bind on", "Msg_SDK_BindOn", R"({"loginOption":2})", "bindOn", {R"({"result":"succeed","uid":"u"})"},
       {R(1, R"({"result":"succeed","uid":"u","third_id":null,"third_type":0})")}, &A::BindOnClient, true},
      {"bind on failed", "Msg_SDK_BindOn", R"({"loginOption":2})", "bindOn", {R"({"result":"no"})"},
       {R(0, R"({"result":"no","uid":null,"third_id":null,"third_type":0})")}, &A::BindOnClient, true},
      // Products and orders.
      {"products", "Msg_SDK_Get_AllProduct", "[]", "pullProductInfoList",
       {R"({"result":"succeed","productInfo":{"b":"2","a":"1"},"currencyCode":"USD"})"}, {R(1, R"({"b":"2","a":"1"})")},
       &A::PullProductClient, false},
      {"products missing", "Msg_SDK_Get_AllProduct", "[]", "pullProductInfoList", {R"({"result":"succeed"})"},
       {R(0)}, &A::PullProductClient, false},
      {"products failed", "Msg_SDK_Get_AllProduct", "[]", "pullProductInfoList",
       {R"({"result":"x","productInfo":{"a":"1"}})"}, {R(0)}, &A::PullProductClient, false},
      {"products empty", "Msg_SDK_Get_AllProduct", "[]", "pullProductInfoList", {""}, {R(0)}, &A::PullProductClient,
       false},
      {"orders", "Msg_SDK_SupOrder", std::nullopt, "queryOrder", {R"([{"product_id":"p","order_id":"o"}])"},
       {R(1, R"([{"product_id":"p","order_id":"o"}])")}, &A::QueryOrderClient, false},
      {"no orders", "Msg_SDK_SupOrder", std::nullopt, "queryOrder", {"[]"}, {R(0)}, &A::QueryOrderClient, false},
      {"order id", "Msg_SDK_GetOrder", std::nullopt, "getOrderId", {"ORD-1"}, {R(1, "ORD-1")}, &A::GetOrderIdClient,
       false},
      {"no order id", "Msg_SDK_GetOrder", std::nullopt, "getOrderId", {""}, {R(0)}, &A::GetOrderIdClient, false},
      // GM switch and the login record.
      {"gm", "Msg_SDK_Event_GMStatus", std::nullopt, "getGMSwitch", {R"({"open":1,"isLoginEnabled":"0"})"},
       {R(1, R"({"open":1,"isLoginEnabled":0})")}, &A::gmToolClient, true},
      {"gm empty", "Msg_SDK_Event_GMStatus", std::nullopt, "getGMSwitch", {""}, {R(1, "")}, &A::gmToolClient, true},
      {"login record", "Msg_SDK_Get_LoginRecord", std::nullopt, "getRecord", {R"({"login_md5":"abc","is_pay":true})"},
       {R(1, "abc")}, &A::getLoginRecordClient, true},
      {"login record empty", "Msg_SDK_Get_LoginRecord", std::nullopt, "getRecord", {""}, {},
       &A::getLoginRecordClient, true},
      {"login record without md5", "Msg_SDK_Get_LoginRecord", std::nullopt, "getRecord", {R"({"is_pay":true})"}, {},
       &A::getLoginRecordClient, true},
  };
  for (const AnswerRow& row : rows) Run(row);
}

// Covers requests that are answered during the call itself, without a bridge answer or a frame in
// between.
TEST_F(AdapterAnswers, ImmediateReplies) {
  struct Case {
    const char* key;
    OptText data;
    EAreaType area;
    SdkRequestData reply;
  };
  // The two texts differ in IsShowDialog and isShowRealNameCheck, which follow the area: on for
  // MainLand and Dravik, off for OverSea and OverSeaKr. The other two members are fixed.
  const char* dialogOn = R"({"IsShowDialog":true,"IsCloseRepairButton":true,"isCloseLoadingPanel":false,"isShowRealNameCheck":true})";
  const char* dialogOff = R"({"IsShowDialog":false,"IsCloseRepairButton":true,"isCloseLoadingPanel":false,"isShowRealNameCheck":false})";
  // The order matters for the file rows: the write stores "v" under "k", and the next row reads it
  // back. Reading an absent name still succeeds with code 1 and an empty text, not an absent one.
  const Case cases[] = {
      {"Msg_SDK_PrivacyDialog", std::nullopt, EAreaType::MainLand, R(1, dialogOn)},
      {"Msg_SDK_PrivacyDialog", std::nullopt, EAreaType::Dravik, R(1, dialogOn)},
      {"Msg_SDK_PrivacyDialog", std::nullopt, EAreaType::OverSea, R(1, dialogOff)},
      {"Msg_SDK_PrivacyDialog", std::nullopt, EAreaType::OverSeaKr, R(1, dialogOff)},
      {"Msg_SDK_WriteFile", R"({"name":"k","content":"v"})", EAreaType::MainLand, R(1, "v")},
      {"Msg_SDK_ReadFile", R"({"name":"k"})", EAreaType::MainLand, R(1, "v")},
      {"Msg_SDK_ReadFile", R"({"name":"absent"})", EAreaType::MainLand, R(1, "")},
      {"Msg_SDK_Set_LoginRecord", "md5", EAreaType::MainLand, R(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.data.value_or(""));
    // Has to be set before the call, because the dialog reply is worked out from the area while
    // the request is handled.
    SdkMgr::GameArea = c.area;
    Replies replies;
    SdkMgr::CallSdk(c.key, replies.Request(c.data));
    // No Frame comes before this check, so a reply that was put off to a later frame would fail
    // here.
    EXPECT_EQ(replies.got, std::vector<SdkRequestData>{c.reply});
  }
}

TEST_F(AdapterAnswers, EmptyVideoAnswerCountsAsWatchedOnlyOnTheDesktopSimulation) {
  Replies replies;
  // Parks the request by hand, so no bridge call is made and the test depends only on how the
  // answer is read.
  A::VideoAdClient = replies.Request();
  engine::App::SetPlatform(engine::RuntimePlatform::LinuxEditor);
  // The same empty text means 104 on the desktop editor and 110 on Android. The platform is
  // therefore looked up when the answer arrives, and the request stays parked for the second one.
  SDKComponent_Orvi::Receive("GetPlayRewardVideoResult", "");
  engine::App::SetPlatform(engine::RuntimePlatform::Android);
  SDKComponent_Orvi::Receive("GetPlayRewardVideoResult", "");
  EXPECT_EQ(replies.got, (std::vector<SdkRequestData>{R(104), R(110)}));
}

// A paid order has to be marked as consumed before the game hears of it, so the callback looks at
// the bridge calls made up to that moment.
TEST_F(AdapterAnswers, PurchaseConsumesTheOrderBeforeReplying) {
  MakeReceiver();
  std::vector<size_t> consumedAtReply;
  SdkParamPtr request = MakeSdkParam(R"({"product_id":"p"})", [&](const SdkRequestData&) {
    // Counts the consume calls at the time of the reply; a count taken after the test's last
    // answer couldn't show the order.
    consumedAtReply.push_back(java_->CallsTo(kBridge, "consume").size());
  });
  SdkMgr::CallSdk("Msg_SDK_Paypal", request);
  Answer("purchase", R"({"result":"succeed","order_id":"o7","pay_amount":"1"})");
  Answer("purchase", R"({"result":"failed","order_id":"o8"})");
  Answer("purchase", "");
  // The first reply already sees the consume call of o7. The failed and the empty answer add none,
  // so the count stays at 1; consuming after the reply would have made the first entry 0.
  EXPECT_EQ(consumedAtReply, (std::vector<size_t>{1, 1, 1}));
  auto consumed = java_->CallsTo(kBridge, "consume");
  ASSERT_EQ(consumed.size(), 1u);
  EXPECT_EQ(consumed[0].args[0], android::JavaValue(std::string("o7")));
}

// Models a game that retries a login from inside the failure callback. The retry is parked while
// the first answer is still being handled, so releasing the slot without a check after the
// callback would throw the new request away.
TEST_F(AdapterAnswers, RequestSentAgainFromTheCallbackStaysParked) {
  MakeReceiver();
  int calls = 0;
  // Declared outside the callback so that the slot can be compared with the retry after the
  // callback has returned.
  SdkParamPtr retry;
  SdkParamPtr first = MakeSdkParam(R"({"loginOption":1})", [&](const SdkRequestData&) {
    ++calls;
    retry = MakeSdkParam(R"({"loginOption":1})", [&](const SdkRequestData&) { ++calls; });
    SdkMgr::CallSdk("Msg_SDK_Login", retry);
  });
  SdkMgr::CallSdk("Msg_SDK_Login", first);
  Answer("login", R"({"result":"failed"})");
  EXPECT_EQ(calls, 1);
  // One reply has been given, and the slot now belongs to the retry and not to the request just
  // answered.
  EXPECT_EQ(A::LoginClient, retry);
  Answer("login", R"({"result":"succeed"})");
  EXPECT_EQ(calls, 2);
  // The retry's callback sends nothing new, so this time the slot ends up empty.
  EXPECT_EQ(A::LoginClient, nullptr);
}

// There is one slot per kind, so a second request replaces the first, which then gets no reply at
// all. Msg_SDK_QueryDevice uses the same slot as Msg_SDK_BindQuery, so these two can replace each
// other as well.
TEST_F(AdapterAnswers, LatestRequestOfAKindGetsTheAnswer) {
  MakeReceiver();
  Replies first, second;
  SdkMgr::CallSdk("Msg_SDK_BindQuery", first.Request());
  SdkMgr::CallSdk("Msg_SDK_BindQuery", second.Request());
  Answer("bindQuery", R"({"result":"succeed","isBind":true})");
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(second.got.size(), 1u);
}

// Late or unasked answers can arrive with nothing parked. The loop goes through the component's
// own list of receivers, so a newly added one is covered without touching this test.
TEST_F(AdapterAnswers, AnswerWithoutParkedRequestDoesNothing) {
  for (const auto& receiver : SDKComponent_Orvi::Receivers()) {
    EXPECT_NO_THROW(SDKComponent_Orvi::Receive(receiver.method, "")) << receiver.method;
  }
}

// An exception from the game's callback must not escape into the engine: Answer returns normally
// and the delivery logs the error.
TEST_F(AdapterAnswers, FailingCallbackKeepsTheSlotAndIsLoggedByTheDelivery) {
  MakeReceiver();
  SdkParamPtr request =
      MakeSdkParam(R"({"loginOption":1})", [](const SdkRequestData&) { throw std::runtime_error("script failed"); });
  SdkMgr::CallSdk("Msg_SDK_Login", request);
  Answer("login", R"({"result":"succeed"})");
  // The callback threw, so the login request stays parked even though the answer was a success;
  // clearing the slot ahead of the callback would leave it null here.
  EXPECT_EQ(A::LoginClient, request);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "script failed"));
}

}  // namespace
}  // namespace VQ::SDK
