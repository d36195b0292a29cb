/*
 * Exercises both directions of the Android glue against a simulated Java runtime. Outgoing
 * requests become static calls on a utility class and pass the name of a receiving object and
 * method; answers come back as engine messages to that object and reach a script sink and the
 * callback kept from the request. A second bridge calls methods of the activity by name. The two
 * differ on failure: the first logs Java errors and carries on, while the second lets them reach
 * the caller.
 */
#include "sdk/android_util/quorv_to_android.h"

#include <gtest/gtest.h>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/engine/app.h"
#include "platform/engine/messages.h"
#include "platform/engine/testing.h"
#include "sdk/android_util/android_bridge_mgr.h"

namespace {

using android::JavaValue;
constexpr const char* kUtil = android::PublisherSdkPreset::kUtilClass;

// SetUp puts the frame hook, the platform and the Java runtime in place after the engine is ready,
// because requests depend on the platform and answers are delivered by the hook. TearDown goes
// backwards, dropping the receiver's state while Java is still installed and the engine is still
// up.
class AndroidUtilTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::MainThreadMessages::InstallFrameHook();
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    android::JavaRuntime::Install(java_);
    QuorvToAndroid::ResetForTests();
  }
  void TearDown() override {
    QuorvToAndroid::ResetForTests();
    android::JavaRuntime::Uninstall();
    EngineTest::TearDown();
  }

  // Keeps the static calls on the utility class and leaves out the rest of the recording, such as
  // activity methods, so a test can count exactly what a request sent.
  std::vector<android::JavaCall> UtilCalls() const {
    std::vector<android::JavaCall> out;
    for (auto& c : java_->Calls()) {
      if (c.kind == android::JavaCallKind::CallStatic && c.className == kUtil) out.push_back(c);
    }
    return out;
  }

  // Declared before the preset, which is constructed from it; swapping the two members would hand
  // the preset an uninitialised pointer.
  std::shared_ptr<android::SimulatedJava> java_ = std::make_shared<android::SimulatedJava>();
  android::PublisherSdkPreset sdk_{*java_};
};

// A macro rather than a constant, because signatures are built by joining adjacent literals: "(" S
// S ")V" describes a method taking two strings and returning nothing.
#define S "Ljava/lang/String;"

// Each row runs one request and compares the Java method, the arguments and the signature. The
// names often differ between the sides, as with trackRegister and trackingRegister, so renaming
// one side to match the other would break the call.
TEST_F(AndroidUtilTest, OutgoingCallsReachTheUtilityClass) {
  struct Row {
    const char* name;
    std::function<void()> call;
    const char* javaMethod;
    std::vector<JavaValue> args;
    const char* signature;
  };
  const std::string self = "QuorvToAndroid";
  // Requests that expect an answer start with the receiver's name and the method to call on it,
  // for example "QuorvToAndroid" and "onRealNameChecked"; further data such as a redeem code
  // follows. The feed ad sizes go out as doubles, so 320 is expected as 320.0 with the signature
  // (DDD)V.
  const std::vector<Row> rows = {
      {"initSDK", [] { QuorvToAndroid::initSDK(); }, "initSDK", {sdk_.Activity()}, "(Landroid/app/Activity;)V"},
      {"getChannel", [] { QuorvToAndroid::getChannel([](const std::string&) {}); }, "getChannel",
       {self, "getChannel"}, "(" S S ")V"},
      {"isShowRealNameView", [] { QuorvToAndroid::isShowRealNameView(); }, "isShowRealNameView",
       {self, "isShowRealNameView"}, "(" S S ")V"},
      {"showRewardVideoAd", [] { QuorvToAndroid::showRewardVideoAd(); }, "showRewardVideoAd",
       {self, "showRewardVideoAd"}, "(" S S ")V"},
      {"showFeedAd", [] { QuorvToAndroid::showFeedAd(320, 50, 12.5); }, "showFeedAd", {320.0, 50.0, 12.5}, "(DDD)V"},
      {"closeFeedAd", [] { QuorvToAndroid::closeFeedAd(); }, "closeFeedAd", {self, "closeFeedAd"}, "(" S S ")V"},
      {"trackEvent", [] { QuorvToAndroid::trackEvent("k", "d"); }, "trackEvent", {"k", "d"}, "(" S S ")V"},
      {"isProtectionBtnVisible", [] { QuorvToAndroid::isProtectionBtnVisible([](bool) {}); },
       "isProtectionBtnVisible", {self, "isProtectionBtnVisible"}, "(" S S ")V"},
      {"openProtectionWindow", [] { QuorvToAndroid::openProtectionWindow(); }, "openProtectionWindow", {}, "()V"},
      {"trackRegister", [] { QuorvToAndroid::trackRegister(); }, "trackingRegister", {}, "()V"},
      {"showInterAd", [] { QuorvToAndroid::showInterAd(); }, "showInterAd", {}, "()V"},
      {"showFullVideoAd", [] { QuorvToAndroid::showFullVideoAd(); }, "showFullVideoAd", {}, "()V"},
      {"onExit", [] { QuorvToAndroid::onExit(); }, "onExit", {}, "()V"},
      {"trackLogin", [] { QuorvToAndroid::trackLogin(); }, "trackingLogin", {}, "()V"},
      {"trackingEvent", [] { QuorvToAndroid::trackingEvent("lvl"); }, "trackingEvent", {"lvl"}, "(" S ")V"},
      {"realNameSucc", [] { QuorvToAndroid::realNameSucc(); }, "realNameSucc", {}, "()V"},
      {"checkRealName", [] { QuorvToAndroid::checkRealName([](const std::string&) {}); }, "checkRealName",
       {self, "onRealNameChecked"}, "(" S S ")V"},
      {"isShowRedeemCode", [] { QuorvToAndroid::isShowRedeemCode([](bool) {}); }, "redeemCodeSwitch",
       {self, "onIsShowRedeemCode"}, "(" S S ")V"},
      {"redeemItems", [] { QuorvToAndroid::redeemItems("ABC", [](const std::string&) {}); }, "useRedeemCode",
       {self, "onRedeemItems", "ABC"}, "(" S S S ")V"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so the count of one below belongs to this request alone.
    java_->ClearCalls();
    row.call();
    auto calls = UtilCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].member, row.javaMethod);
    EXPECT_EQ(calls[0].args, row.args);
    EXPECT_EQ(calls[0].signature, row.signature);
  }
  EXPECT_TRUE(log().Contains("<redeem> isShowRedeemCode"));
  EXPECT_TRUE(log().Contains("<redeem> redeemItems code = ABC"));
  // Java errors are swallowed by the sender, so a call that was recorded but then failed would
  // show up just in the log.
  EXPECT_FALSE(log().Contains(QuorvToAndroid::kFailurePrefix));
}

// Three kinds of failure take the same path: a platform without Java support, an exception thrown
// by Java, and a method that does not exist. In each case the caller sees no exception and the log
// gets one entry.
TEST_F(AndroidUtilTest, JavaFailuresAreCaughtAndLoggedOnce) {
  engine::App::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  bool called = false;
  EXPECT_NO_THROW(QuorvToAndroid::getChannel([&](const std::string&) { called = true; }));
  EXPECT_EQ(log().Count("QuorvCallJava Exception.............."), 1u);
  EXPECT_TRUE(UtilCalls().empty());

  engine::App::SetPlatform(engine::RuntimePlatform::Android);
  log().Clear();
  // Arms a single failure. The log line is the prefix followed by the exception class, a colon and
  // its message.
  java_->FailNextCall("java.lang.RuntimeException", "boom");
  EXPECT_NO_THROW(QuorvToAndroid::onExit());
  EXPECT_EQ(log().Count("QuorvCallJava Exception..............java.lang.RuntimeException: boom"), 1u);
  log().Clear();
  EXPECT_NO_THROW(QuorvToAndroid::QuorvCallJava("noSuchMethod"));
  EXPECT_EQ(log().Count("QuorvCallJava Exception.............."), 1u);
  // A request that could not be sent does not call its callback, so callers must not wait for an
  // answer after a failure.
  EXPECT_FALSE(called);
}

// Posts ten answers after five requests. The sink receives every one with its method name and
// unchanged text, including "showFeedAd", for which no callback was registered.
TEST_F(AndroidUtilTest, AnswersGoToTheCommandSinkThenToThePendingCallback) {
  QuorvToAndroid* receiver = QuorvToAndroid::instance();
  std::vector<std::pair<std::string, std::string>> commands;
  receiver->jsExecuteCommand = [&](const std::string& name, const std::string& text) {
    commands.emplace_back(name, text);
  };
  std::vector<std::string> texts;
  std::vector<bool> flags;
  // Callbacks are kept under their own request, so several requests can be open together without
  // mixing up their answers. A callback also stays registered after its first answer, as the
  // second "getChannel" message shows.
  QuorvToAndroid::getChannel([&](const std::string& t) { texts.push_back("channel:" + t); });
  QuorvToAndroid::checkRealName([&](const std::string& t) { texts.push_back("realName:" + t); });
  QuorvToAndroid::redeemItems("C", [&](const std::string& t) { texts.push_back("redeem:" + t); });
  QuorvToAndroid::isProtectionBtnVisible([&](bool b) { flags.push_back(b); });
  QuorvToAndroid::isShowRedeemCode([&](bool b) { flags.push_back(b); });

  struct Row {
    const char* method;
    const char* text;
  };
  const Row rows[] = {
      {"getChannel", "orvi"},          {"getChannel", "again"},          {"onRealNameChecked", "ok"},
      {"onRedeemItems", "[]"},         {"isProtectionBtnVisible", "true"}, {"isProtectionBtnVisible", "True"},
      {"isProtectionBtnVisible", "1"}, {"onIsShowRedeemCode", "0,1"},     {"onIsShowRedeemCode", "0"},
      {"showFeedAd", "shown"},
  };
  // Messages are addressed by object and method name, just as the requests told Java to do. They
  // wait in order until the next frame delivers them all.
  for (const Row& row : rows) engine::MainThreadMessages::Post("QuorvToAndroid", row.method, row.text);
  Frame();

  ASSERT_EQ(commands.size(), std::size(rows));
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i], std::make_pair(std::string(rows[i].method), std::string(rows[i].text)));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"channel:orvi", "channel:again", "realName:ok", "redeem:[]"}));
  // For the protection button just the exact text "true" counts, so "True" and "1" give false. The
  // redeem switch reads its text differently: "0,1" gives true and "0" gives false.
  EXPECT_EQ(flags, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(AndroidUtilTest, AnswerBeforeAnyRequestReachesOnlyTheSink) {
  QuorvToAndroid* receiver = QuorvToAndroid::instance();
  int commands = 0;
  receiver->jsExecuteCommand = [&](const std::string&, const std::string&) { ++commands; };
  // The name getChannel covers both the static request, which takes a callback, and the answer
  // handler, which takes text. The explicit std::string makes plain that the handler is meant.
  receiver->getChannel(std::string("x"));
  EXPECT_EQ(commands, 1);
  receiver->jsExecuteCommand = {};
  // With neither a sink nor a callback set, an answer is dropped without an error.
  EXPECT_NO_THROW(receiver->onRedeemItems(std::string("y")));
}

// Defines methods on the simulated activity and calls them by name. The arguments and the
// requested return type must match the defined signature, so an int32_t argument goes with (I)V
// and an int32_t result with ()I.
TEST_F(AndroidUtilTest, ActivityMethodsByName) {
  std::vector<std::vector<JavaValue>> seen;
  sdk_.DefineActivityMethod("vibrate", "(I)V", [&](const android::JavaObjectRef&, const std::vector<JavaValue>& a) {
    seen.push_back(a);
    return JavaValue{android::JavaNull{}};
  });
  sdk_.DefineActivityMethod("deviceName", "()Ljava/lang/String;",
                            [](const android::JavaObjectRef&, const std::vector<JavaValue>&) {
                              return JavaValue{std::string("Sim-1")};
                            });
  sdk_.DefineActivityMethod("battery", "()I", [](const android::JavaObjectRef&, const std::vector<JavaValue>&) {
    return JavaValue{int32_t{87}};
  });
  AndroidBridgeMgr* bridge = AndroidBridgeMgr::instance();
  bridge->CallAndroidFunc("vibrate", {int32_t{40}});
  EXPECT_EQ(seen, (std::vector<std::vector<JavaValue>>{{int32_t{40}}}));
  EXPECT_EQ(bridge->CallAndroidFuncAndReturnString("deviceName", {}), std::optional<std::string>("Sim-1"));
  EXPECT_EQ(bridge->CallAndroidFuncAndReturn<int32_t>("battery", {}), 87);
  // Unlike the utility class calls, an unknown method here throws to the caller, so script code
  // has to be ready for it.
  EXPECT_THROW(bridge->CallAndroidFunc("missing", {}), android::JavaException);

  std::vector<std::string> fromJava;
  bridge->jsExecuteCommand = [&](const std::string& t) { fromJava.push_back(t); };
  // The way back carries text alone: this sink gets the payload without a method name, unlike the
  // two-argument sink of the other receiver.
  engine::MainThreadMessages::Post("AndroidBridgeMgr", "CallKeshFunc", "payload");
  Frame();
  EXPECT_EQ(fromJava, std::vector<std::string>{"payload"});
}

// Off Android the bridge returns neutral results, no text and 0, instead of throwing. Java is
// still installed in this test, so the empty call list proves that the platform check comes before
// any Java access.
TEST_F(AndroidUtilTest, WithoutAnActivityNothingHappens) {
  engine::App::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  AndroidBridgeMgr* bridge = AndroidBridgeMgr::instance();
  // Cleared after the bridge is made, so whatever making it may have recorded does not count.
  java_->ClearCalls();
  EXPECT_NO_THROW(bridge->CallAndroidFunc("vibrate", {int32_t{1}}));
  EXPECT_EQ(bridge->CallAndroidFuncAndReturnString("deviceName", {}), std::nullopt);
  EXPECT_EQ(bridge->CallAndroidFuncAndReturn<int32_t>("battery", {}), 0);
  EXPECT_TRUE(java_->Calls().empty());
}

#undef S

}  // namespace
