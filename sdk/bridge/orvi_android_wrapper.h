#pragma once
// The Android wrapper: every SDK operation becomes one static call of the
// same name, with the same arguments in the same order, on the SDK's Java
// bridge class. Java failures reach the caller as android::JavaException;
// nothing is caught here.
#include <initializer_list>
#include <memory>

#include "platform/android/java_vm.h"
#include "sdk/bridge/i_bridge_wrapper.h"

namespace OrviSDK_Bridge_Android {

using OrviSDK_Bridge::Text;

class OrviAndroidWrapper : public OrviSDK_Bridge::IBridgeWrapper {
 public:
  static inline constexpr const char* kBridgeClass = "com.orvi.sdk.OrviBridgeUtil";

  OrviAndroidWrapper() = default;

  void initSDK(const Text& gameObjectName, const Text& functionName, const Text& secret) override;
  void getConfigs(const Text& gameObjectName, const Text& functionName) override;
  void getGMSwitch(const Text& gameObjectName, const Text& functionName) override;
  void customizeLogin(const Text& gameObjectName, const Text& functionName, const Text& account,
                      const Text& password) override;
  void login(const Text& gameObjectName, const Text& functionName, const Text& loginType) override;
  void setUserSet(const Text& userProperties) override;
  void setUserSetOnce(const Text& userProperties) override;
  void trackEvent(const Text& eventName, const Text& eventData) override;
  void afLogEvent(const Text& eventName, const Text& eventData) override;
  void firebaseEvent(const Text& eventName, const Text& eventData) override;
  void facebookEvent(const Text& eventName, const Text& eventData) override;
  void pullProductInfoList(const Text& gameObjectName, const Text& functionName, const Text& productInfo) override;
  void getOrderId(const Text& gameObjectName, const Text& functionName) override;
  void purchase(const Text& gameObjectName, const Text& functionName, const Text& productId,
                const Text& productName, const Text& price) override;
  void queryOrder(const Text& gameObjectName, const Text& functionName) override;
  void consume(const Text& orderId) override;
  void showRewardVideoAd(const Text& gameObjectName, const Text& functionName, const Text& reason) override;
  void uploadGameData(const Text& gameObjectName, const Text& functionName, const Text& gameData) override;
  void requestGameData(const Text& gameObjectName, const Text& functionName) override;
  void deleteGameData(const Text& gameObjectName, const Text& functionName) override;
  void review(const Text& reviewTitle, const Text& reviewMessage) override;
  void redeemCodeSwitch(const Text& gameObjectName, const Text& functionName) override;
  void useRedeemCode(const Text& gameObjectName, const Text& functionName, const Text& code) override;
  void joinQQGroup(const Text& key) override;
  void openUrl(const Text& url) override;
  void setRecord(const Text& login_md5, bool is_pay) override;
  void getRecord(const Text& gameObjectName, const Text& functionName) override;
  void bindQuery(const Text& type, const Text& gameObjectName, const Text& functionName) override;
  void bindOn(const Text& loginType, const Text& gameObjectName, const Text& functionName) override;

 private:
  // The bridge class's handle, made on first use and kept for the wrapper's life.
  const android::JavaClassRef& QuorvCallJava();
  void CallStatic(const char* method, std::initializer_list<android::JavaValue> args);

  std::shared_ptr<android::IJavaVM> mJava;
  android::JavaClassRef mDeviceInfoUtil;
  // Read again from the player class at every initSDK.
  android::JavaValue mCurrentActivity;
};

}  // namespace OrviSDK_Bridge_Android
