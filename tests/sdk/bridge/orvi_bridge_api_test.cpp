/*
 * Checks that each bridge operation turns into one static Java call with matching name, arguments
 * and signature, using a simulated runtime that records calls. The bridge is a shared object that
 * picks a platform wrapper when it is first needed and keeps it, so the tests also cover when that
 * choice is made, reused or tried again. No engine or frames are needed, because these tests look
 * just at what is sent and how failures surface.
 */
#include "sdk/bridge/orvi_bridge_api.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/engine/app.h"
#include "runtime/errors.h"

namespace OrviSDK_Bridge {
namespace {

using android::JavaCall;
using android::JavaCallKind;
using android::JavaValue;

constexpr const char* kBridge = android::PublisherSdkPreset::kBridgeClass;
constexpr const char* S = "Ljava/lang/String;";

// The platform setting, the installed runtime and the bridge are shared by the whole process, so
// each is reset both before and after a test. Without the bridge reset, a wrapper made for one
// simulated runtime would be carried into the next test.
class OrviBridgeAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::ResetForTests();
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Install(java_);
  }
  void TearDown() override {
    OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Uninstall();
    engine::App::ResetForTests();
  }

  // Class lookups and field reads are recorded too; dropping them lets a test count operations
  // without depending on how the handles were obtained.
  std::vector<JavaCall> StaticCalls() const {
    std::vector<JavaCall> out;
    for (auto& call : java_->Calls()) {
      if (call.kind == JavaCallKind::CallStatic) out.push_back(call);
    }
    return out;
  }

  // The callback does nothing, as this fixture has no scene objects that could receive an answer.
  // The member comes before the preset, which is built from it.
  std::shared_ptr<android::SimulatedJava> java_ =
      std::make_shared<android::SimulatedJava>([](auto&, auto&, auto&) {});
  android::PublisherSdkPreset sdk_{*java_};
  OrviBridgeAPI& api_ = OrviBridgeAPI::instance;
};

// Converts each literal to std::string explicitly, so the expected values hold text of the same
// type as the recorded arguments.
std::vector<JavaValue> Texts(std::initializer_list<const char*> texts) {
  std::vector<JavaValue> out;
  for (const char* t : texts) out.emplace_back(std::string(t));
  return out;
}

// Builds the signature of a method that takes n strings and returns nothing; for n = 1 the result
// is "(Ljava/lang/String;)V".
std::string Strings(int n) {
  std::string out = "(";
  for (int i = 0; i < n; ++i) out += S;
  return out + ")V";
}

// The Java side finds a method by its name and signature together, so a swapped or missing
// argument matters as much as a wrong name. Distinct values such as "O" and "F" make a swap
// visible.
TEST_F(OrviBridgeAPITest, EveryOperationIsOneStaticCallWithTheSameArgumentsInOrder) {
  struct Row {
    const char* method;
    std::function<void(OrviBridgeAPI&)> call;
    std::vector<JavaValue> args;
    std::string signature;
  };
  // Argument order is not uniform: most rows put the receiver and its method first, but bindQuery
  // and bindOn begin with another value. setRecord is the one row with a boolean, hence the Z in
  // its signature.
  const std::vector<Row> rows = {
      {"getConfigs", [](auto& a) { a.getConfigs("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"getGMSwitch", [](auto& a) { a.getGMSwitch("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"customizeLogin", [](auto& a) { a.customizeLogin("O", "F", "acc", "pw"); }, Texts({"O", "F", "acc", "pw"}), Strings(4)},
      {"login", [](auto& a) { a.login("SDKComponent_Orvi", "GetLoginToken", "4"); },
       Texts({"SDKComponent_Orvi", "GetLoginToken", "4"}), Strings(3)},
      {"setUserSet", [](auto& a) { a.setUserSet("{}"); }, Texts({"{}"}), Strings(1)},
      {"setUserSetOnce", [](auto& a) { a.setUserSetOnce("{1}"); }, Texts({"{1}"}), Strings(1)},
      {"trackEvent", [](auto& a) { a.trackEvent("e", "d"); }, Texts({"e", "d"}), Strings(2)},
      {"afLogEvent", [](auto& a) { a.afLogEvent("e", "d"); }, Texts({"e", "d"}), Strings(2)},
      {"firebaseEvent", [](auto& a) { a.firebaseEvent("e", "d"); }, Texts({"e", "d"}), Strings(2)},
      {"facebookEvent", [](auto& a) { a.facebookEvent("e", "d"); }, Texts({"e", "d"}), Strings(2)},
      {"pullProductInfoList", [](auto& a) { a.pullProductInfoList("O", "F", "q"); }, Texts({"O", "F", "q"}), Strings(3)},
      {"getOrderId", [](auto& a) { a.getOrderId("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"purchase", [](auto& a) { a.purchase("O", "F", "id", "name", "6.00"); },
       Texts({"O", "F", "id", "name", "6.00"}), Strings(5)},
      {"queryOrder", [](auto& a) { a.queryOrder("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"consume", [](auto& a) { a.consume("order"); }, Texts({"order"}), Strings(1)},
      {"showRewardVideoAd", [](auto& a) { a.showRewardVideoAd("O", "F", "4"); }, Texts({"O", "F", "4"}), Strings(3)},
      {"uploadGameData", [](auto& a) { a.uploadGameData("O", "F", "save"); }, Texts({"O", "F", "save"}), Strings(3)},
      {"requestGameData", [](auto& a) { a.requestGameData("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"deleteGameData", [](auto& a) { a.deleteGameData("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"review", [](auto& a) { a.review("123", "456"); }, Texts({"123", "456"}), Strings(2)},
      {"redeemCodeSwitch", [](auto& a) { a.redeemCodeSwitch("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"useRedeemCode", [](auto& a) { a.useRedeemCode("O", "F", "ABC"); }, Texts({"O", "F", "ABC"}), Strings(3)},
      {"joinQQGroup", [](auto& a) { a.joinQQGroup("key"); }, Texts({"key"}), Strings(1)},
      {"openUrl", [](auto& a) { a.openUrl("https://example.org/a"); }, Texts({"https://example.org/a"}), Strings(1)},
      {"setRecord", [](auto& a) { a.setRecord("md5", false); }, {std::string("md5"), false},
       "(Ljava/lang/String;Z)V"},
      {"getRecord", [](auto& a) { a.getRecord("O", "F"); }, Texts({"O", "F"}), Strings(2)},
      {"bindQuery", [](auto& a) { a.bindQuery("1", "SDKComponent_Orvi", "GetBindQuery"); },
       Texts({"1", "SDKComponent_Orvi", "GetBindQuery"}), Strings(3)},
      {"bindOn", [](auto& a) { a.bindOn("2", "O", "F"); }, Texts({"2", "O", "F"}), Strings(3)},
  };
  for (const Row& row : rows) {
    java_->ClearCalls();
    row.call(api_);
    std::vector<JavaCall> calls = StaticCalls();
    ASSERT_EQ(calls.size(), 1u) << row.method;
    // Compares the whole record, so the class, the method, the arguments and the signature must
    // all agree.
    EXPECT_EQ(calls[0], (JavaCall{JavaCallKind::CallStatic, kBridge, row.method, row.args, row.signature}));
  }
  // Makes adding or removing a row a deliberate step, since the table cannot notice an operation
  // that it does not list.
  EXPECT_EQ(rows.size(), 28u);  // with initSDK, tested on its own: all 29
}

// The activity sits between the two receiver names and the last text, and its type is spelled out
// in the signature. Two calls must read the static field twice; a cached activity would give a
// count of 1 and could go stale when Android recreates the activity.
TEST_F(OrviBridgeAPITest, InitPassesTheCurrentActivityThirdAndReadsItEachTime) {
  api_.initSDK("SDKComponent_Orvi", "GetInit", "");
  api_.initSDK("SDKComponent_Orvi", "GetInit", "");
  std::vector<JavaCall> calls = StaticCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{std::string("SDKComponent_Orvi"), std::string("GetInit"),
                                                   sdk_.Activity(), std::string("")}));
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;Landroid/app/Activity;Ljava/lang/String;)V");
  EXPECT_EQ(java_->Count(JavaCallKind::GetStaticField), 2u);
}

// Three different operations share one wrapper and one class lookup. The pointer comparison shows
// that the wrapper is not rebuilt, and the count shows that the handle inside it is kept as well.
TEST_F(OrviBridgeAPITest, WrapperAndClassHandleAreMadeOnceOnAndroid) {
  api_.getConfigs("O", "F");
  const IBridgeWrapper* first = api_.CurrentWrapper();
  ASSERT_NE(first, nullptr);
  api_.getRecord("O", "F");
  api_.consume("x");
  EXPECT_EQ(api_.CurrentWrapper(), first);
  std::size_t bridgeLookups = 0;
  // The comparison yields 0 or 1, so the sum counts the lookups of the bridge class and ignores
  // those of other classes.
  for (auto& call : java_->Calls()) bridgeLookups += call.kind == JavaCallKind::FindClass && call.className == kBridge;
  EXPECT_EQ(bridgeLookups, 1u);
}

// A missing text becomes a null that still carries its Java type. The signature is therefore the
// same as for two real strings; a null without a type could not tell which method is meant.
TEST_F(OrviBridgeAPITest, NullTextsReachJavaAsStringNulls) {
  api_.trackEvent(std::nullopt, "d");
  auto calls = StaticCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], JavaValue(android::JavaNull{"java.lang.String"}));
  EXPECT_EQ(calls[0].signature, Strings(2));
}

// Errors from Java pass through to the caller, unlike in a sender that merely logs them. The
// second login shows that a failure leaves the bridge usable.
TEST_F(OrviBridgeAPITest, JavaFailuresReachTheCaller) {
  java_->FailNextCall("java.lang.IllegalStateException", "sdk not ready");
  EXPECT_THROW(api_.login("O", "F", "1"), android::JavaException);
  EXPECT_NO_THROW(api_.login("O", "F", "1"));
}

// Without a wrapper a call raises a null error rather than being silently skipped, so callers must
// check the platform or catch it.
TEST_F(OrviBridgeAPITest, OtherPlatformsHaveNoWrapperAndEveryCallFails) {
  const engine::RuntimePlatform platforms[] = {engine::RuntimePlatform::LinuxPlayer,
                                               engine::RuntimePlatform::WindowsEditor, engine::RuntimePlatform::WebGL,
                                               engine::RuntimePlatform::IPhone};
  for (auto platform : platforms) {
    engine::App::SetPlatform(platform);
    // The second attempt shows that a failed choice leaves nothing behind: the error is the same
    // and there is still no wrapper.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THROW(api_.login("SDKComponent_Orvi", "GetLoginToken", "4"), runtime::NullReferenceError)
          << engine::RuntimePlatformName(platform);
      EXPECT_EQ(api_.CurrentWrapper(), nullptr);
    }
  }
  // Java is installed throughout, so the empty list shows that these platforms fail before
  // touching it.
  EXPECT_TRUE(java_->Calls().empty());
  // The choice is tried again once the platform has a wrapper.
  engine::App::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_NO_THROW(api_.login("SDKComponent_Orvi", "GetLoginToken", "4"));
}

// Here the platform does have a wrapper, so the failure comes from the missing runtime and is a
// JavaException, not the null error of other platforms.
TEST_F(OrviBridgeAPITest, AndroidWithoutJavaFailsWithTheJavaError) {
  // The fixture still owns the simulated runtime, so the same object can be installed again
  // further down.
  android::JavaRuntime::Uninstall();
  try {
    api_.login("O", "F", "1");
    // Reached just when login returns normally; it records a failure because the catch block, with
    // its check, would then be skipped.
    ADD_FAILURE() << "no failure";
  } catch (const android::JavaException& e) {
    EXPECT_EQ(e.JavaClass(), android::kNoJava);
  }
  // The class handle was never made, so a later call with Java present works.
  android::JavaRuntime::Install(java_);
  EXPECT_NO_THROW(api_.login("O", "F", "1"));
}

}  // namespace
}  // namespace OrviSDK_Bridge
