/*
 * Runs the publisher SDK preset inside the simulated Java runtime and checks both directions of
 * traffic. Calls go in through java_ and are matched by class, method and exact signature, then
 * recorded. Answers come back through the recorder's poster, either queued before a call or given
 * by hand after it, and go to the object and method named in that call's arguments.
 */
#include "platform/android/publisher_sdk_preset.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"
#include "tests/platform/android/message_recorder.h"

namespace android {
namespace {

using testing::PostedMessage;
constexpr const char* kBridge = PublisherSdkPreset::kBridgeClass;
constexpr const char* kUtil = PublisherSdkPreset::kUtilClass;

// Arguments matching a signature's parameter descriptors, numbered so each
// text is distinct: "a0", "a1", ...
std::vector<JavaValue> ArgumentsFor(std::string_view signature, const JavaObjectRef& activity) {
  std::vector<JavaValue> args;
  // Starts past the opening bracket. For (Ljava/lang/String;Z)V the text takes 18 characters,
  // moving i from 1 to 19, Z moves it to 20, and the closing bracket there ends the loop with "a0"
  // and true.
  std::size_t i = 1;
  while (signature[i] != ')') {
    if (signature.substr(i, 18) == "Ljava/lang/String;") {
      // The number is the argument's position in the whole list, so a text that follows one
      // boolean is "a1".
      args.emplace_back("a" + std::to_string(args.size()));
      i += 18;
    } else if (signature.substr(i, 22) == "Landroid/app/Activity;") {
      args.emplace_back(activity);
      i += 22;
    } else if (signature[i] == 'Z') {
      args.emplace_back(true), ++i;
    } else if (signature[i] == 'D') {
      args.emplace_back(1.5), ++i;
    } else {
      ADD_FAILURE() << "unexpected parameter in " << signature;
      // Nothing has moved i past the unknown descriptor, so without this break the loop would
      // never end.
      break;
    }
  }
  return args;
}

class PublisherSdkPresetTest : public ::testing::Test {
 protected:
  std::vector<JavaValue> Call(const char* cls, const char* method, std::vector<JavaValue> args) {
    java_.CallStatic(java_.FindClass(cls), method, args, JavaType::Void());
    return args;
  }
  static std::vector<JavaValue> Texts(std::initializer_list<const char*> texts) {
    std::vector<JavaValue> out;
    for (const char* t : texts) out.emplace_back(std::string(t));
    return out;
  }

  // The order of these three members matters: java_ is built with a poster that points into
  // messages_, and sdk_ is built on java_. Destruction runs in reverse, so nothing outlives what
  // it uses.
  testing::MessageRecorder messages_;
  SimulatedJava java_{messages_.Poster()};
  PublisherSdkPreset sdk_{java_};
};

TEST_F(PublisherSdkPresetTest, DefinesEveryMethodTheHostCallsAndOnlyRecordsByDefault) {
  std::size_t bridge = 0, util = 0;
  // Walks the preset's own method table, so a new entry is called here without further work, but
  // the two totals below must be updated with it.
  for (const auto& method : PublisherSdkPreset::Methods()) {
    (std::string(method.className) == kBridge ? bridge : util)++;
    std::vector<JavaValue> args = ArgumentsFor(method.signature, sdk_.Activity());
    EXPECT_NO_THROW(Call(method.className, method.name, args)) << method.className << "." << method.name;
    auto calls = java_.CallsTo(method.className, method.name);
    ASSERT_EQ(calls.size(), 1u) << method.name;
    EXPECT_EQ(calls[0].signature, method.signature);
    EXPECT_EQ(calls[0].args, args);
  }
  EXPECT_EQ(bridge, 29u);
  EXPECT_EQ(util, 19u);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(PublisherSdkPresetTest, KeySignaturesMatchTheJavaSide) {
  struct Row {
    const char* cls;
    const char* method;
    const char* signature;
  };
  constexpr Row kRows[] = {
      {kBridge, "setRecord", "(Ljava/lang/String;Z)V"},
      {kBridge, "initSDK", "(Ljava/lang/String;Ljava/lang/String;Landroid/app/Activity;Ljava/lang/String;)V"},
      {kBridge, "purchase", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
      {kUtil, "showFeedAd", "(DDD)V"},
      {kUtil, "initSDK", "(Landroid/app/Activity;)V"},
      {kUtil, "onExit", "()V"},
  };
  for (const Row& row : kRows) {
    bool found = false;
    for (const auto& m : PublisherSdkPreset::Methods()) {
      // Compared as std::string, since == on two C strings would compare their addresses.
      if (std::string(m.className) == row.cls && std::string(m.name) == row.method) {
        EXPECT_STREQ(m.signature, row.signature);
        found = true;
      }
    }
    EXPECT_TRUE(found) << row.method;
  }
  // Methods of the Java class that the host never calls are not there.
  EXPECT_THROW(Call(kBridge, "getChannel", Texts({"a", "b"})), JavaException);
  EXPECT_THROW(Call(kBridge, "setRecord", {std::string("md5"), std::int32_t{0}}), JavaException);
}

TEST_F(PublisherSdkPresetTest, QueuedAnswersGoToTheReceiverNamedInTheCall) {
  sdk_.QueueAnswer(kBridge, "login", "{\"result\":\"succeed\"}");
  // Both answers belong to a single call: the one showRewardVideoAd call below posts "started" and
  // then "finished".
  sdk_.QueueAnswers(kBridge, "showRewardVideoAd", {"started", "finished"});
  sdk_.QueueAnswer(kUtil, "useRedeemCode", "items");

  Call(kBridge, "login", Texts({"SDKComponent_Orvi", "GetLoginToken", "4"}));
  Call(kBridge, "login", Texts({"SDKComponent_Orvi", "GetLoginToken", "4"}));  // nothing queued for this one
  Call(kBridge, "showRewardVideoAd", Texts({"SDKComponent_Orvi", "GetRewardVideo", "4"}));
  // In these calls the first two arguments name the receiving object and its method, and the
  // queued text is posted there.
  Call(kUtil, "useRedeemCode", Texts({"QuorvToAndroid", "onRedeemItems", "ABC"}));

  std::vector<PostedMessage> expected{
      {"SDKComponent_Orvi", "GetLoginToken", "{\"result\":\"succeed\"}"},
      {"SDKComponent_Orvi", "GetRewardVideo", "started"},
      {"SDKComponent_Orvi", "GetRewardVideo", "finished"},
      {"QuorvToAndroid", "onRedeemItems", "items"},
  };
  // Four messages from four calls: the first login posts one, the second none, the video two and
  // the redeem code one.
  EXPECT_EQ(messages_.Messages(), expected);
  EXPECT_EQ(sdk_.QueuedAnswers(kBridge, "login"), 0u);
}

TEST_F(PublisherSdkPresetTest, AnswersTheLastCallByHand) {
  // Here the receiver is named by the second and third arguments, so its place in the list differs
  // from method to method.
  Call(kBridge, "bindQuery", Texts({"1", "SDKComponent_Orvi", "GetBindQuery"}));
  Call(kBridge, "bindQuery", Texts({"2", "SDKComponent_Orvi", "GetQueryDevice"}));
  sdk_.AnswerLast(kBridge, "bindQuery", "{\"bind\":true}");
  // The earlier call's receiver, GetBindQuery, gets nothing: an answer by hand goes to the latest
  // call alone.
  EXPECT_EQ(messages_.Messages(), (std::vector<PostedMessage>{{"SDKComponent_Orvi", "GetQueryDevice", "{\"bind\":true}"}}));

  EXPECT_THROW(sdk_.AnswerLast(kBridge, "getRecord", "x"), std::logic_error);  // never called
  EXPECT_THROW(sdk_.AnswerLast(kBridge, "consume", "x"), std::logic_error);    // never answers
  // onExit has the signature ()V, so a call to it carries no receiver an answer could go to.
  EXPECT_THROW(sdk_.QueueAnswer(kUtil, "onExit", "x"), std::logic_error);
  EXPECT_THROW(sdk_.QueueAnswer(kBridge, "noSuchMethod", "x"), std::logic_error);
}

TEST_F(PublisherSdkPresetTest, TheCurrentActivityTakesMethodsTestsRegister) {
  JavaValue current = PlayerActivity::Current(java_);
  // Must be an ASSERT, because std::get on the next line throws if the value is not an object
  // reference.
  ASSERT_TRUE(std::holds_alternative<JavaObjectRef>(current));
  JavaObjectRef activity = std::get<JavaObjectRef>(current);
  EXPECT_EQ(activity, sdk_.Activity());

  sdk_.DefineActivityMethod("greet", "(Ljava/lang/String;)Ljava/lang/String;",
                            [](const JavaObjectRef&, const std::vector<JavaValue>& args) -> JavaValue {
                              return "hello " + std::get<std::string>(args[0]);
                            });
  std::vector<JavaValue> args{std::string("ann")};
  EXPECT_EQ(java_.CallMethod(activity, "greet", args, JavaType::String()), JavaValue(std::string("hello ann")));
  // A name that was never registered on the activity raises a Java exception, even with the same
  // argument and result types as greet.
  EXPECT_THROW(java_.CallMethod(activity, "shout", args, JavaType::String()), JavaException);
}

TEST_F(PublisherSdkPresetTest, TheMediaScannerTakesTheActivityAsItsContext) {
  JavaClassRef scanner = java_.FindClass(PublisherSdkPreset::kMediaScannerClass);
  // As changes the class the reference is declared with, so the signature says Context where the
  // activity itself would give Activity.
  JavaObjectRef context = sdk_.Activity().As("android.content.Context");
  // The null carries its class name because a plain JavaNull would be described as
  // java.lang.Object in the constructor's signature.
  std::vector<JavaValue> ctorArgs{context, JavaNull{"android.media.MediaScannerConnection$MediaScannerConnectionClient"}};
  EXPECT_NO_THROW(java_.NewObject(scanner, ctorArgs));
  std::vector<JavaValue> scanArgs{context, JavaStrings{"/sdcard/DCIM/shot.png"}, JavaNull{"[Ljava.lang.String;"},
                                  JavaNull{"android.media.MediaScannerConnection$OnScanCompletedListener"}};
  EXPECT_NO_THROW(java_.CallStatic(scanner, "scanFile", scanArgs, JavaType::Void()));
  auto calls = java_.CallsTo(PublisherSdkPreset::kMediaScannerClass, "scanFile");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], JavaValue(JavaStrings{"/sdcard/DCIM/shot.png"}));
}

}  // namespace
}  // namespace android
