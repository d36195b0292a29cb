/*
 * Carries each SDK operation to a static Java method, turning optional texts into Java values on
 * the way. Most operations convert their arguments with J and pass them to CallStatic, which gets
 * the class handle from QuorvCallJava and makes a call with a void result. initSDK makes its call
 * itself because it must also read the current activity. The VM pointer and the class handle are
 * filled together on first use and shared by all later calls.
 */
#include "sdk/bridge/orvi_android_wrapper.h"

#include <vector>

#include "platform/android/java_runtime.h"

namespace OrviSDK_Bridge_Android {
namespace {

// An absent text becomes a null typed as java.lang.String, so the argument still has a type for
// finding the Java method. An empty text is not absent and goes as an empty string.
android::JavaValue J(const Text& text) {
  if (!text) return android::JavaNull{"java.lang.String"};
  return *text;
}

}  // namespace

// Besides returning the handle, this fills mJava, so callers must run it before they use mJava.
const android::JavaClassRef& OrviAndroidWrapper::QuorvCallJava() {
  if (!mDeviceInfoUtil) {
    auto java = android::JavaRuntime::Require();
    mDeviceInfoUtil = java->FindClass(kBridgeClass);
    // Stored only after FindClass has returned. A failed lookup therefore leaves both members
    // empty, and the next operation starts over.
    mJava = std::move(java);
  }
  return mDeviceInfoUtil;
}

// The argument order in the list is the order Java receives, so each caller must list its values
// as the Java method declares them.
void OrviAndroidWrapper::CallStatic(const char* method, std::initializer_list<android::JavaValue> args) {
  const android::JavaClassRef& bridge = QuorvCallJava();
  std::vector<android::JavaValue> values(args);
  mJava->CallStatic(bridge, method, values, android::JavaType::Void());
}

void OrviAndroidWrapper::initSDK(const Text& gameObjectName, const Text& functionName, const Text& secret) {
  const android::JavaClassRef& bridge = QuorvCallJava();
  // Depends on the QuorvCallJava call above, which sets mJava. The member keeps the value as read,
  // even when it is null; only the local copy below is replaced by a typed null.
  mCurrentActivity = android::PlayerActivity::Current(*mJava);
  // A missing activity still goes as a null of the activity's type, so the call
  // reaches the same Java method.
  android::JavaValue activity = mCurrentActivity;
  if (android::IsNull(activity)) activity = android::JavaNull{android::PlayerActivity::kActivityClass};
  // The activity goes third, between the receiver's names and the secret, although it is not a
  // parameter of this method.
  std::vector<android::JavaValue> values{J(gameObjectName), J(functionName), activity, J(secret)};
  mJava->CallStatic(bridge, "initSDK", values, android::JavaType::Void());
}

// In these short definitions o and f are the object and method names that the answer is addressed
// to.
void OrviAndroidWrapper::getConfigs(const Text& o, const Text& f) { CallStatic("getConfigs", {J(o), J(f)}); }
void OrviAndroidWrapper::getGMSwitch(const Text& o, const Text& f) { CallStatic("getGMSwitch", {J(o), J(f)}); }
void OrviAndroidWrapper::customizeLogin(const Text& o, const Text& f, const Text& account, const Text& password) {
  CallStatic("customizeLogin", {J(o), J(f), J(account), J(password)});
}
void OrviAndroidWrapper::login(const Text& o, const Text& f, const Text& loginType) {
  CallStatic("login", {J(o), J(f), J(loginType)});
}
// No receiver is passed here, so the call itself gives Java no address for an answer; the event
// methods below do the same.
void OrviAndroidWrapper::setUserSet(const Text& p) { CallStatic("setUserSet", {J(p)}); }
void OrviAndroidWrapper::setUserSetOnce(const Text& p) { CallStatic("setUserSetOnce", {J(p)}); }
void OrviAndroidWrapper::trackEvent(const Text& n, const Text& d) { CallStatic("trackEvent", {J(n), J(d)}); }
void OrviAndroidWrapper::afLogEvent(const Text& n, const Text& d) { CallStatic("afLogEvent", {J(n), J(d)}); }
void OrviAndroidWrapper::firebaseEvent(const Text& n, const Text& d) { CallStatic("firebaseEvent", {J(n), J(d)}); }
void OrviAndroidWrapper::facebookEvent(const Text& n, const Text& d) { CallStatic("facebookEvent", {J(n), J(d)}); }
void OrviAndroidWrapper::pullProductInfoList(const Text& o, const Text& f, const Text& productInfo) {
  CallStatic("pullProductInfoList", {J(o), J(f), J(productInfo)});
}
void OrviAndroidWrapper::getOrderId(const Text& o, const Text& f) { CallStatic("getOrderId", {J(o), J(f)}); }
// All five values go as strings, the price included, so no number is parsed or formatted here.
void OrviAndroidWrapper::purchase(const Text& o, const Text& f, const Text& productId, const Text& productName,
                                  const Text& price) {
  CallStatic("purchase", {J(o), J(f), J(productId), J(productName), J(price)});
}
void OrviAndroidWrapper::queryOrder(const Text& o, const Text& f) { CallStatic("queryOrder", {J(o), J(f)}); }
void OrviAndroidWrapper::consume(const Text& orderId) { CallStatic("consume", {J(orderId)}); }
void OrviAndroidWrapper::showRewardVideoAd(const Text& o, const Text& f, const Text& reason) {
  CallStatic("showRewardVideoAd", {J(o), J(f), J(reason)});
}
void OrviAndroidWrapper::uploadGameData(const Text& o, const Text& f, const Text& gameData) {
  CallStatic("uploadGameData", {J(o), J(f), J(gameData)});
}
void OrviAndroidWrapper::requestGameData(const Text& o, const Text& f) { CallStatic("requestGameData", {J(o), J(f)}); }
void OrviAndroidWrapper::deleteGameData(const Text& o, const Text& f) { CallStatic("deleteGameData", {J(o), J(f)}); }
void OrviAndroidWrapper::review(const Text& t, const Text& m) { CallStatic("review", {J(t), J(m)}); }
void OrviAndroidWrapper::redeemCodeSwitch(const Text& o, const Text& f) { CallStatic("redeemCodeSwitch", {J(o), J(f)}); }
void OrviAndroidWrapper::useRedeemCode(const Text& o, const Text& f, const Text& code) {
  CallStatic("useRedeemCode", {J(o), J(f), J(code)});
}
void OrviAndroidWrapper::joinQQGroup(const Text& key) { CallStatic("joinQQGroup", {J(key)}); }
void OrviAndroidWrapper::openUrl(const Text& url) { CallStatic("openUrl", {J(url)}); }
// is_pay goes as a Java value made from a bool, not as text, so the second argument has a
// different type from the first.
void OrviAndroidWrapper::setRecord(const Text& login_md5, bool is_pay) { CallStatic("setRecord", {J(login_md5), is_pay}); }
void OrviAndroidWrapper::getRecord(const Text& o, const Text& f) { CallStatic("getRecord", {J(o), J(f)}); }
// The type stands before the receiver's names, here and in bindOn. All three values are texts, so
// a swapped order would still compile.
void OrviAndroidWrapper::bindQuery(const Text& type, const Text& o, const Text& f) {
  CallStatic("bindQuery", {J(type), J(o), J(f)});
}
void OrviAndroidWrapper::bindOn(const Text& loginType, const Text& o, const Text& f) {
  CallStatic("bindOn", {J(loginType), J(o), J(f)});
}

}  // namespace OrviSDK_Bridge_Android
