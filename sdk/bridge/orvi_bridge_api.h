#pragma once
// The platform-neutral face of the publisher's SDK: one method per SDK
// operation, forwarded to the platform's wrapper. The wrapper is chosen by
// platform at the first call and kept; on a platform without one every call
// raises runtime::NullReferenceError to its caller and the choice is tried
// again next time. Main thread only.
#include <memory>

#include "sdk/bridge/i_bridge_wrapper.h"

namespace OrviSDK_Bridge {

class OrviBridgeAPI {
 public:
  static OrviBridgeAPI instance;

  OrviBridgeAPI() = default;

  void initSDK(const Text& gameObjectName, const Text& functionName, const Text& secret);
  void getConfigs(const Text& gameObjectName, const Text& functionName);
  void getGMSwitch(const Text& gameObjectName, const Text& functionName);
  void customizeLogin(const Text& gameObjectName, const Text& functionName, const Text& account,
                      const Text& password);
  void login(const Text& gameObjectName, const Text& functionName, const Text& loginType);
  void setUserSet(const Text& userProperties);
  void setUserSetOnce(const Text& userProperties);
  void trackEvent(const Text& eventName, const Text& eventData);
  void afLogEvent(const Text& eventName, const Text& eventData);
  void firebaseEvent(const Text& eventName, const Text& eventData);
  void facebookEvent(const Text& eventName, const Text& eventData);
  void pullProductInfoList(const Text& gameObjectName, const Text& functionName, const Text& productInfo);
  void getOrderId(const Text& gameObjectName, const Text& functionName);
  void purchase(const Text& gameObjectName, const Text& functionName, const Text& productId,
                const Text& productName, const Text& price);
  void queryOrder(const Text& gameObjectName, const Text& functionName);
  void consume(const Text& orderId);
  void showRewardVideoAd(const Text& gameObjectName, const Text& functionName, const Text& reason);
  void uploadGameData(const Text& gameObjectName, const Text& functionName, const Text& gameData);
  void requestGameData(const Text& gameObjectName, const Text& functionName);
  void deleteGameData(const Text& gameObjectName, const Text& functionName);
  void review(const Text& reviewTitle, const Text& reviewMessage);
  void redeemCodeSwitch(const Text& gameObjectName, const Text& functionName);
  void useRedeemCode(const Text& gameObjectName, const Text& functionName, const Text& code);
  void joinQQGroup(const Text& key);
  void openUrl(const Text& url);
  void setRecord(const Text& login_md5, bool is_pay);
  void getRecord(const Text& gameObjectName, const Text& functionName);
  void bindQuery(const Text& type, const Text& gameObjectName, const Text& functionName);
  void bindOn(const Text& loginType, const Text& gameObjectName, const Text& functionName);

  // The wrapper chosen so far (null before the first call and off Android).
  const IBridgeWrapper* CurrentWrapper() const { return mBridgeWrapper.get(); }
  // Forgets the wrapper, as at process start.
  void ResetForTests() { mBridgeWrapper.reset(); }

 private:
  IBridgeWrapper& getIBW();
  static std::unique_ptr<IBridgeWrapper> GetAndriodWrapper();
  static std::unique_ptr<IBridgeWrapper> GetIOSWrapper();
  static bool isAndroid();
  static bool isIos();

  std::unique_ptr<IBridgeWrapper> mBridgeWrapper;
};

}  // namespace OrviSDK_Bridge
