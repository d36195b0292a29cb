/*
 * Sends requests to a Java utility class and routes its answers back to the scripts and to stored
 * callbacks. An outgoing method stores its callback if it has one, then goes through
 * QuorvCallJava, or directly through CallWith for initSDK, which makes the static Java call and
 * logs failures. Requests that expect an answer pass this object's name and a method name; the
 * answer comes in through ReceiveMessage, which finds the method in kReceiving. The callbacks and
 * the class handle are static, while the command sink belongs to the instance.
 */
#include "sdk/android_util/quorv_to_android.h"

#include <array>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace {

constexpr const char* kSelf = "QuorvToAndroid";

// Builds the two leading arguments that tell Java where to answer: the object name and the
// receiving method's name. The method name must match an entry of kReceiving, or ReceiveMessage
// returns false for the answer.
QuorvToAndroid::Args Receiver(const char* method) { return {std::string(kSelf), std::string(method)}; }

struct ReceivingMethod {
  const char* name;
  void (QuorvToAndroid::*method)(const std::string&);
};

// Several names here are overloaded with a static request of the same name; the pointer type in
// ReceivingMethod selects the overload that takes the text. The array size must equal the number
// of entries, since a surplus element would have a null name that ReceiveMessage would then
// compare.
constexpr std::array<ReceivingMethod, 9> kReceiving{{
    {"getChannel", &QuorvToAndroid::getChannel},
    {"isShowRealNameView", &QuorvToAndroid::isShowRealNameView},
    {"showRewardVideoAd", &QuorvToAndroid::showRewardVideoAd},
    {"showFeedAd", &QuorvToAndroid::showFeedAd},
    {"closeFeedAd", &QuorvToAndroid::closeFeedAd},
    {"isProtectionBtnVisible", &QuorvToAndroid::isProtectionBtnVisible},
    {"onIsShowRedeemCode", &QuorvToAndroid::onIsShowRedeemCode},
    {"onRedeemItems", &QuorvToAndroid::onRedeemItems},
    {"onRealNameChecked", &QuorvToAndroid::onRealNameChecked},
}};

}  // namespace

// makeArgs runs inside the try block and receives the VM, so a failure while building arguments is
// logged just like a failure of the call itself. An empty makeArgs means a call without arguments.
void QuorvToAndroid::CallWith(const std::string& methodName,
                              const std::function<Args(android::IJavaVM&)>& makeArgs) {
  try {
    // Checked before the Java runtime is asked for. The exception goes no further than the
    // handlers below, so on other platforms a request only leaves a log entry.
    if (engine::App::Platform() != engine::RuntimePlatform::Android) {
      throw android::JavaException(android::kNoJava, "no Java on this platform");
    }
    std::shared_ptr<android::IJavaVM> vm = android::JavaRuntime::Require();
    // The handle is assigned only when FindClass returns, so a lookup that throws is tried again
    // by the next call.
    if (!androidJavaClass) androidJavaClass = vm->FindClass(kUtilClass);
    Args args = makeArgs ? makeArgs(*vm) : Args{};
    vm->CallStatic(androidJavaClass, methodName, args, android::JavaType::Void());
  } catch (const std::exception& e) {
    engine::EngineLog::Error(std::string(kFailurePrefix) + e.what());
  } catch (...) {
    engine::EngineLog::Error(std::string(kFailurePrefix) + "unknown error");
  }
}

void QuorvToAndroid::QuorvCallJava(const std::string& methodName, const std::optional<Args>& args) {
  CallWith(methodName, [&](android::IJavaVM&) { return args.value_or(Args{}); });
}

void QuorvToAndroid::initSDK() {
  CallWith("initSDK", [](android::IJavaVM& vm) {
    android::JavaValue activity = android::PlayerActivity::Current(vm);
    // The null carries the activity's class name, so the argument keeps its Java type even when
    // there is no activity.
    if (android::IsNull(activity)) activity = android::JavaNull{android::PlayerActivity::kActivityClass};
    return Args{activity};
  });
}

void QuorvToAndroid::getChannel(TextCallback callback) {
  // Stored before the call so that an answer arriving while the call is still running finds it. If
  // the call fails, the callback stays stored until the next request replaces it.
  _cb_getChannel = std::move(callback);
  QuorvCallJava("getChannel", Receiver("getChannel"));
}
void QuorvToAndroid::isShowRealNameView() { QuorvCallJava("isShowRealNameView", Receiver("isShowRealNameView")); }
void QuorvToAndroid::showRewardVideoAd() { QuorvCallJava("showRewardVideoAd", Receiver("showRewardVideoAd")); }
// The three sizes travel as doubles in this order, and no receiver is named in the call.
void QuorvToAndroid::showFeedAd(double ad_width, double ad_height, double top_height) {
  QuorvCallJava("showFeedAd", Args{ad_width, ad_height, top_height});
}
void QuorvToAndroid::closeFeedAd() { QuorvCallJava("closeFeedAd", Receiver("closeFeedAd")); }
void QuorvToAndroid::trackEvent(const std::string& key, const std::string& data) {
  QuorvCallJava("trackEvent", Args{key, data});
}
void QuorvToAndroid::isProtectionBtnVisible(BoolCallback callback) {
  _cb_bProtectBtnVisible = std::move(callback);
  QuorvCallJava("isProtectionBtnVisible", Receiver("isProtectionBtnVisible"));
}
void QuorvToAndroid::openProtectionWindow() { QuorvCallJava("openProtectionWindow"); }
// The Java method is named trackingRegister, unlike this one; trackLogin likewise calls
// trackingLogin.
void QuorvToAndroid::trackRegister() { QuorvCallJava("trackingRegister"); }
void QuorvToAndroid::showInterAd() { QuorvCallJava("showInterAd"); }
void QuorvToAndroid::showFullVideoAd() { QuorvCallJava("showFullVideoAd"); }
void QuorvToAndroid::onExit() { QuorvCallJava("onExit"); }
void QuorvToAndroid::trackLogin() { QuorvCallJava("trackingLogin"); }
void QuorvToAndroid::trackingEvent(const std::string& key) { QuorvCallJava("trackingEvent", Args{key}); }
void QuorvToAndroid::realNameSucc() { QuorvCallJava("realNameSucc"); }
// The answer comes to onRealNameChecked, not to a method named after the request.
void QuorvToAndroid::checkRealName(TextCallback callback) {
  _cb_realName = std::move(callback);
  QuorvCallJava("checkRealName", Receiver("onRealNameChecked"));
}
// Three names belong to this request: the Java side is asked through redeemCodeSwitch and answers
// to onIsShowRedeemCode, which runs the callback stored here.
void QuorvToAndroid::isShowRedeemCode(BoolCallback callback) {
  engine::EngineLog::Info("<redeem> isShowRedeemCode");
  _cb_bShowRedeemCode = std::move(callback);
  QuorvCallJava("redeemCodeSwitch", Receiver("onIsShowRedeemCode"));
}
void QuorvToAndroid::redeemItems(const std::string& code, TextCallback callback) {
  engine::EngineLog::Info("<redeem> redeemItems code = " + code);
  _cb_redeemResult = std::move(callback);
  // The code follows the receiver's two names, so the arguments are object, method, code.
  QuorvCallJava("useRedeemCode", Args{std::string(kSelf), std::string("onRedeemItems"), code});
}

// --- Receiving ---

void QuorvToAndroid::Command(const char* name, const std::string& text) {
  // Without a sink the command is dropped, and the receiving method still goes on to its callback.
  if (jsExecuteCommand) jsExecuteCommand(name, text);
}

void QuorvToAndroid::getChannel(const std::string& text) {
  Command("getChannel", text);
  if (_cb_getChannel) _cb_getChannel(text);
}
void QuorvToAndroid::isShowRealNameView(const std::string& text) { Command("isShowRealNameView", text); }
void QuorvToAndroid::showRewardVideoAd(const std::string& text) { Command("showRewardVideoAd", text); }
void QuorvToAndroid::showFeedAd(const std::string& text) { Command("showFeedAd", text); }
void QuorvToAndroid::closeFeedAd(const std::string& text) { Command("closeFeedAd", text); }
void QuorvToAndroid::isProtectionBtnVisible(const std::string& text) {
  Command("isProtectionBtnVisible", text);
  // Only the exact text "true" gives true; "True" and "1" both give false.
  if (_cb_bProtectBtnVisible) _cb_bProtectBtnVisible(text == "true");
}
void QuorvToAndroid::onIsShowRedeemCode(const std::string& text) {
  Command("onIsShowRedeemCode", text);
  // The test looks for the digit 1 anywhere in the text: "1" gives true, while "0" and "true" give
  // false.
  if (_cb_bShowRedeemCode) _cb_bShowRedeemCode(text.find('1') != std::string::npos);
}
void QuorvToAndroid::onRedeemItems(const std::string& text) {
  Command("onRedeemItems", text);
  if (_cb_redeemResult) _cb_redeemResult(text);
}
void QuorvToAndroid::onRealNameChecked(const std::string& text) {
  Command("onRealNameChecked", text);
  if (_cb_realName) _cb_realName(text);
}

void QuorvToAndroid::ExecuteCommand(const std::string& funcName, const std::string& args) {
  if (jsExecuteCommand) jsExecuteCommand(funcName, args);
}

void QuorvToAndroid::Init() { engine::EngineLog::Info("Init -- "); }

// Matches the method name exactly, including case, and passes on a string copy of the text. The
// result tells the caller whether a receiver was found, not whether a callback ran.
bool QuorvToAndroid::ReceiveMessage(std::string_view method, std::string_view text) {
  for (const ReceivingMethod& m : kReceiving) {
    if (method == m.name) {
      (this->*m.method)(std::string(text));
      return true;
    }
  }
  return false;
}

// The command sink is an instance member and stays set. With the handle emptied, the next outgoing
// call looks the class up again.
void QuorvToAndroid::ResetForTests() {
  _cb_getChannel = {};
  _cb_realName = {};
  _cb_bProtectBtnVisible = {};
  _cb_bShowRedeemCode = {};
  _cb_redeemResult = {};
  androidJavaClass = {};
}
