#pragma once
// The SDK operations a platform wrapper carries to the publisher's SDK, in
// slot order. None returns anything: the SDK answers later by an engine
// message to the object and method named in the call.
#include <optional>
#include <string>

namespace OrviSDK_Bridge {

// A text that may be null, as the SDK's Java methods accept.
using Text = std::optional<std::string>;

class IBridgeWrapper {
 public:
  virtual ~IBridgeWrapper() = default;

  virtual void initSDK(const Text& gameObjectName, const Text& functionName, const Text& secret) = 0;
  virtual void getConfigs(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void getGMSwitch(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void customizeLogin(const Text& gameObjectName, const Text& functionName, const Text& account,
                              const Text& password) = 0;
  virtual void login(const Text& gameObjectName, const Text& functionName, const Text& loginType) = 0;
  virtual void setUserSet(const Text& userProperties) = 0;
  virtual void setUserSetOnce(const Text& userProperties) = 0;
  virtual void trackEvent(const Text& eventName, const Text& eventData) = 0;
  virtual void afLogEvent(const Text& eventName, const Text& eventData) = 0;
  virtual void firebaseEvent(const Text& eventName, const Text& eventData) = 0;
  virtual void facebookEvent(const Text& eventName, const Text& eventData) = 0;
  virtual void pullProductInfoList(const Text& gameObjectName, const Text& functionName, const Text& productInfo) = 0;
  virtual void getOrderId(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void purchase(const Text& gameObjectName, const Text& functionName, const Text& productId,
                        const Text& productName, const Text& price) = 0;
  virtual void queryOrder(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void consume(const Text& orderId) = 0;
  virtual void showRewardVideoAd(const Text& gameObjectName, const Text& functionName, const Text& reason) = 0;
  virtual void uploadGameData(const Text& gameObjectName, const Text& functionName, const Text& gameData) = 0;
  virtual void requestGameData(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void deleteGameData(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void review(const Text& reviewTitle, const Text& reviewMessage) = 0;
  virtual void redeemCodeSwitch(const Text& gameObjectName, const Text& functionName) = 0;
  virtual void useRedeemCode(const Text& gameObjectName, const Text& functionName, const Text& code) = 0;
  virtual void joinQQGroup(const Text& key) = 0;
  virtual void openUrl(const Text& url) = 0;
  virtual void setRecord(const Text& login_md5, bool is_pay) = 0;
  virtual void getRecord(const Text& gameObjectName, const Text& functionName) = 0;
  // The query or login type comes first in these two.
  virtual void bindQuery(const Text& type, const Text& gameObjectName, const Text& functionName) = 0;
  virtual void bindOn(const Text& loginType, const Text& gameObjectName, const Text& functionName) = 0;
};

}  // namespace OrviSDK_Bridge
