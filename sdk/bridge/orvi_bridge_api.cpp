/*
 * Forwards each SDK operation to a wrapper picked for the running platform. Every public operation
 * calls getIBW, which creates the wrapper if there is none yet, and then calls the wrapper's
 * method of the same name with unchanged arguments. Exceptions from choosing the wrapper or from
 * the operation itself pass straight through to the caller. The single piece of state is
 * mBridgeWrapper, which later calls reuse.
 */
#include "sdk/bridge/orvi_bridge_api.h"

#include "platform/engine/app.h"
#include "runtime/errors.h"
#include "sdk/bridge/orvi_android_wrapper.h"

namespace OrviSDK_Bridge {

// The shared object starts without a wrapper, so building it during static initialisation asks
// nothing of the platform or of Java.
OrviBridgeAPI OrviBridgeAPI::instance;

bool OrviBridgeAPI::isAndroid() { return engine::App::Platform() == engine::RuntimePlatform::Android; }

bool OrviBridgeAPI::isIos() { return engine::App::Platform() == engine::RuntimePlatform::IPhone; }

// The Android wrapper is linked in; a build without it has no such type.
std::unique_ptr<IBridgeWrapper> OrviBridgeAPI::GetAndriodWrapper() {
  // Constructing the wrapper makes no Java call; the class lookup waits for the first operation. A
  // failed lookup therefore surfaces from the operation, after the wrapper has already been
  // stored.
  return std::make_unique<OrviSDK_Bridge_Android::OrviAndroidWrapper>();
}

std::unique_ptr<IBridgeWrapper> OrviBridgeAPI::GetIOSWrapper() {
  // Throwing instead of returning null lets the error name the absent module. The assignment in
  // getIBW then never happens, so mBridgeWrapper stays null.
  throw runtime::NullReferenceError(
      "SDK bridge: the module OrviSDK_Bridge_Plugin_IOS (type OrviSDK_Bridge_IOS.OrviIOSWrapper) is not part of this build");
}

// Returns a reference that is valid as long as the wrapper is held; ResetForTests destroys the
// wrapper and ends that.
IBridgeWrapper& OrviBridgeAPI::getIBW() {
  if (!mBridgeWrapper) {
    if (isAndroid()) {
      mBridgeWrapper = GetAndriodWrapper();
    } else if (isIos()) {
      mBridgeWrapper = GetIOSWrapper();
    }
  }
  // Reached with a null wrapper only when the platform is neither Android nor iPhone, since the
  // iPhone branch has already thrown its own error. The check keeps the dereference below from
  // touching a null pointer.
  if (!mBridgeWrapper) {
    throw runtime::NullReferenceError("SDK bridge: no bridge wrapper on this platform");
  }
  return *mBridgeWrapper;
}

// Absent texts are forwarded as they are; turning them into Java nulls is left to the Android
// wrapper.
void OrviBridgeAPI::initSDK(const Text& o, const Text& f, const Text& secret) { getIBW().initSDK(o, f, secret); }
void OrviBridgeAPI::getConfigs(const Text& o, const Text& f) { getIBW().getConfigs(o, f); }
void OrviBridgeAPI::getGMSwitch(const Text& o, const Text& f) { getIBW().getGMSwitch(o, f); }
void OrviBridgeAPI::customizeLogin(const Text& o, const Text& f, const Text& account, const Text& password) {
  getIBW().customizeLogin(o, f, account, password);
}
void OrviBridgeAPI::login(const Text& o, const Text& f, const Text& loginType) { getIBW().login(o, f, loginType); }
void OrviBridgeAPI::setUserSet(const Text& p) { getIBW().setUserSet(p); }
void OrviBridgeAPI::setUserSetOnce(const Text& p) { getIBW().setUserSetOnce(p); }
void OrviBridgeAPI::trackEvent(const Text& n, const Text& d) { getIBW().trackEvent(n, d); }
void OrviBridgeAPI::afLogEvent(const Text& n, const Text& d) { getIBW().afLogEvent(n, d); }
void OrviBridgeAPI::firebaseEvent(const Text& n, const Text& d) { getIBW().firebaseEvent(n, d); }
void OrviBridgeAPI::facebookEvent(const Text& n, const Text& d) { getIBW().facebookEvent(n, d); }
void OrviBridgeAPI::pullProductInfoList(const Text& o, const Text& f, const Text& productInfo) {
  getIBW().pullProductInfoList(o, f, productInfo);
}
void OrviBridgeAPI::getOrderId(const Text& o, const Text& f) { getIBW().getOrderId(o, f); }
// Five parameters share one type, so the compiler cannot catch a swapped pair; the order must stay
// the same as in IBridgeWrapper.
void OrviBridgeAPI::purchase(const Text& o, const Text& f, const Text& productId, const Text& productName,
                             const Text& price) {
  getIBW().purchase(o, f, productId, productName, price);
}
void OrviBridgeAPI::queryOrder(const Text& o, const Text& f) { getIBW().queryOrder(o, f); }
// Takes only the order id and no receiver's names, unlike queryOrder just above.
void OrviBridgeAPI::consume(const Text& orderId) { getIBW().consume(orderId); }
void OrviBridgeAPI::showRewardVideoAd(const Text& o, const Text& f, const Text& reason) {
  getIBW().showRewardVideoAd(o, f, reason);
}
void OrviBridgeAPI::uploadGameData(const Text& o, const Text& f, const Text& gameData) {
  getIBW().uploadGameData(o, f, gameData);
}
void OrviBridgeAPI::requestGameData(const Text& o, const Text& f) { getIBW().requestGameData(o, f); }
void OrviBridgeAPI::deleteGameData(const Text& o, const Text& f) { getIBW().deleteGameData(o, f); }
void OrviBridgeAPI::review(const Text& t, const Text& m) { getIBW().review(t, m); }
void OrviBridgeAPI::redeemCodeSwitch(const Text& o, const Text& f) { getIBW().redeemCodeSwitch(o, f); }
void OrviBridgeAPI::useRedeemCode(const Text& o, const Text& f, const Text& code) { getIBW().useRedeemCode(o, f, code); }
void OrviBridgeAPI::joinQQGroup(const Text& key) { getIBW().joinQQGroup(key); }
void OrviBridgeAPI::openUrl(const Text& url) { getIBW().openUrl(url); }
void OrviBridgeAPI::setRecord(const Text& login_md5, bool is_pay) { getIBW().setRecord(login_md5, is_pay); }
void OrviBridgeAPI::getRecord(const Text& o, const Text& f) { getIBW().getRecord(o, f); }
// Here and in bindOn the type comes before the object and method names, and it is forwarded in
// that same position.
void OrviBridgeAPI::bindQuery(const Text& type, const Text& o, const Text& f) { getIBW().bindQuery(type, o, f); }
void OrviBridgeAPI::bindOn(const Text& loginType, const Text& o, const Text& f) { getIBW().bindOn(loginType, o, f); }

}  // namespace OrviSDK_Bridge
