/*
 * Plays the Java side of the publisher SDK on a SimulatedJava. The constructor registers each row
 * of kMethods as a static method whose handler is Called, and sets up the activity and media
 * scanner classes. Answers are queued beforehand, and Called takes one batch per call and posts
 * its texts to the object and method named in that call's own arguments. AnswerLast bypasses the
 * queue and replies to the latest recorded call. The mutex guards the queue and is released before
 * anything is posted.
 */
#include "platform/android/publisher_sdk_preset.h"

#include <array>
#include <stdexcept>

#include "platform/android/java_runtime.h"

namespace android {
namespace {

// Adjacent string literals join, so "(" S S ")V" becomes
// "(Ljava/lang/String;Ljava/lang/String;)V". Both macros are undefined after the last signature,
// since a one-letter macro would replace any later S in the code.
#define S "Ljava/lang/String;"
#define ACTIVITY "Landroid/app/Activity;"

// Each row of the table ends with the argument indexes of the receiving object and method: 0 and 1
// for login, 1 and 2 for bindQuery, and -1 twice for a method that never answers.
constexpr const char* B = PublisherSdkPreset::kBridgeClass;
constexpr const char* U = PublisherSdkPreset::kUtilClass;

// Every static method of the two SDK classes that the host calls.
constexpr std::array<PublisherSdkPreset::Method, 48> kMethods{{
    // The bridge class: the receiving object and method come first, except for
    // the bind calls, whose query or login type comes first.
    {B, "initSDK", "(" S S ACTIVITY S ")V", 0, 1},
    {B, "getConfigs", "(" S S ")V", 0, 1},
    {B, "getGMSwitch", "(" S S ")V", 0, 1},
    {B, "customizeLogin", "(" S S S S ")V", 0, 1},
    {B, "login", "(" S S S ")V", 0, 1},
    {B, "setUserSet", "(" S ")V", -1, -1},
    {B, "setUserSetOnce", "(" S ")V", -1, -1},
    {B, "trackEvent", "(" S S ")V", -1, -1},
    {B, "afLogEvent", "(" S S ")V", -1, -1},
    {B, "firebaseEvent", "(" S S ")V", -1, -1},
    {B, "facebookEvent", "(" S S ")V", -1, -1},
    {B, "pullProductInfoList", "(" S S S ")V", 0, 1},
    {B, "getOrderId", "(" S S ")V", 0, 1},
    {B, "purchase", "(" S S S S S ")V", 0, 1},
    {B, "queryOrder", "(" S S ")V", 0, 1},
    {B, "consume", "(" S ")V", -1, -1},
    {B, "showRewardVideoAd", "(" S S S ")V", 0, 1},
    {B, "uploadGameData", "(" S S S ")V", 0, 1},
    {B, "requestGameData", "(" S S ")V", 0, 1},
    {B, "deleteGameData", "(" S S ")V", 0, 1},
    {B, "review", "(" S S ")V", -1, -1},
    {B, "redeemCodeSwitch", "(" S S ")V", 0, 1},
    {B, "useRedeemCode", "(" S S S ")V", 0, 1},
    {B, "joinQQGroup", "(" S ")V", -1, -1},
    {B, "openUrl", "(" S ")V", -1, -1},
    {B, "setRecord", "(" S "Z)V", -1, -1},
    {B, "getRecord", "(" S S ")V", 0, 1},
    {B, "bindQuery", "(" S S S ")V", 1, 2},
    {B, "bindOn", "(" S S S ")V", 1, 2},
    // The utility class.
    {U, "initSDK", "(" ACTIVITY ")V", -1, -1},
    {U, "getChannel", "(" S S ")V", 0, 1},
    {U, "isShowRealNameView", "(" S S ")V", 0, 1},
    {U, "showRewardVideoAd", "(" S S ")V", 0, 1},
    {U, "showFeedAd", "(DDD)V", -1, -1},
    {U, "closeFeedAd", "(" S S ")V", 0, 1},
    {U, "trackEvent", "(" S S ")V", -1, -1},
    {U, "isProtectionBtnVisible", "(" S S ")V", 0, 1},
    {U, "openProtectionWindow", "()V", -1, -1},
    {U, "trackingRegister", "()V", -1, -1},
    {U, "showInterAd", "()V", -1, -1},
    {U, "showFullVideoAd", "()V", -1, -1},
    {U, "onExit", "()V", -1, -1},
    {U, "trackingLogin", "()V", -1, -1},
    {U, "trackingEvent", "(" S ")V", -1, -1},
    {U, "realNameSucc", "()V", -1, -1},
    {U, "checkRealName", "(" S S ")V", 0, 1},
    {U, "redeemCodeSwitch", "(" S S ")V", 0, 1},
    {U, "useRedeemCode", "(" S S S ")V", 0, 1},
}};

constexpr const char* kScannerConstructor =
    "(Landroid/content/Context;Landroid/media/MediaScannerConnection$MediaScannerConnectionClient;)V";
constexpr const char* kScanFile =
    "(Landroid/content/Context;[Ljava/lang/String;[Ljava/lang/String;"
    "Landroid/media/MediaScannerConnection$OnScanCompletedListener;)V";

#undef S
#undef ACTIVITY

std::string QueueKey(const std::string& className, const std::string& method) { return className + "." + method; }

const std::string* TextArg(const std::vector<JavaValue>& args, int index) {
  // The negative test comes first because the cast would turn -1 into a huge index. Null is the
  // result for -1, for a call with too few arguments and for an argument that is not a string,
  // such as a JavaNull.
  if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return nullptr;
  return std::get_if<std::string>(&args[static_cast<std::size_t>(index)]);
}

}  // namespace

std::span<const PublisherSdkPreset::Method> PublisherSdkPreset::Methods() { return kMethods; }

PublisherSdkPreset::PublisherSdkPreset(SimulatedJava& java) : java_(java) {
  for (const Method& method : kMethods) {
    // The handler refers to the table row, which has static storage, and to this preset, which
    // must therefore stay alive for as long as java_ can call these methods.
    java_.DefineStatic(method.className, method.name, method.signature,
                       [this, &method](const std::vector<JavaValue>& args) {
                         Called(method, args);
                         return JavaValue{JavaNull{}};
                       });
  }
  java_.DefineClass("android.content.Context");
  java_.DefineClass(PlayerActivity::kActivityClass, "android.content.Context");
  java_.DefineClass(kActivityRuntimeClass, PlayerActivity::kActivityClass);
  activity_ = java_.CreateObject(kActivityRuntimeClass, PlayerActivity::kActivityClass);
  // The player class name is read once, here. A name set through PlayerActivity::SetClassName
  // later would make PlayerActivity::Current look in a class without this field.
  java_.SetStaticField(PlayerActivity::ClassName(), PlayerActivity::kField,
                       JavaType::Object(PlayerActivity::kActivityClass), activity_);
  java_.DefineConstructor(kMediaScannerClass, kScannerConstructor);
  java_.DefineStatic(kMediaScannerClass, "scanFile", kScanFile);
}

void PublisherSdkPreset::DefineActivityMethod(const std::string& name, const std::string& signature,
                                              SimulatedJava::MethodHandler handler) {
  // Goes on the run-time class of activity_, because instance calls are resolved there and not on
  // the declared Activity type.
  java_.DefineMethod(kActivityRuntimeClass, name, signature, std::move(handler));
}

const PublisherSdkPreset::Method& PublisherSdkPreset::Find(const std::string& className, const std::string& method) {
  for (const Method& m : kMethods) {
    // The class is compared too, since names such as initSDK occur in both. The signature is not,
    // which works as long as no name repeats within one class of the table.
    if (className == m.className && method == m.name) return m;
  }
  throw std::logic_error("the publisher SDK has no method " + className + "." + method);
}

void PublisherSdkPreset::QueueAnswer(const std::string& className, const std::string& method, std::string text) {
  QueueAnswers(className, method, {std::move(text)});
}

void PublisherSdkPreset::QueueAnswers(const std::string& className, const std::string& method,
                                      std::vector<std::string> texts) {
  // Refused at once, because Called would take such a batch off the queue and then find no
  // receiver to post it to.
  if (Find(className, method).objectArg < 0) {
    throw std::logic_error(className + "." + method + " never answers");
  }
  std::lock_guard lock(mutex_);
  // One batch answers one call: after queueing {"a", "b"} and then {"c"}, the first call posts a
  // and b, and the second posts c.
  queued_[QueueKey(className, method)].push_back(std::move(texts));
}

std::size_t PublisherSdkPreset::QueuedAnswers(const std::string& className, const std::string& method) const {
  std::lock_guard lock(mutex_);
  auto it = queued_.find(QueueKey(className, method));
  // Counts batches, not texts, so a batch of two strings still waiting counts as 1.
  return it == queued_.end() ? 0 : it->second.size();
}

void PublisherSdkPreset::Called(const Method& method, const std::vector<JavaValue>& args) {
  std::vector<std::string> texts;
  {
    std::lock_guard lock(mutex_);
    auto it = queued_.find(QueueKey(method.className, method.name));
    // A call with nothing queued stays unanswered and can still be answered later through
    // AnswerLast.
    if (it == queued_.end() || it->second.empty()) return;
    texts = std::move(it->second.front());
    // The batch is gone before the receiver is checked, so a call without a receiver uses it up as
    // well.
    it->second.pop_front();
  }
  const std::string* object = TextArg(args, method.objectArg);
  const std::string* receiver = TextArg(args, method.methodArg);
  if (!object || !receiver) return;  // a null receiver name: the device would answer nobody
  for (const std::string& text : texts) java_.Post(*object, *receiver, text);
}

void PublisherSdkPreset::AnswerLast(const std::string& className, const std::string& method, const std::string& text) {
  const Method& m = Find(className, method);
  if (m.objectArg < 0) throw std::logic_error(className + "." + method + " never answers");
  // The list must stay in a local variable, because object and receiver point into its last
  // element until Post is called.
  std::vector<JavaCall> calls = java_.CallsTo(className, method);
  if (calls.empty()) throw std::logic_error(className + "." + method + " was never called");
  const std::string* object = TextArg(calls.back().args, m.objectArg);
  const std::string* receiver = TextArg(calls.back().args, m.methodArg);
  // Called ignores a missing receiver, but here an answer was asked for explicitly, so failing to
  // deliver it is an error.
  if (!object || !receiver) throw std::logic_error(className + "." + method + " was called without a receiver");
  java_.Post(*object, *receiver, text);
}

}  // namespace android
