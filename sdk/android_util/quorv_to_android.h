#pragma once
// Direct calls of the publisher's Java utility class com.orvi.sdk.SDKUtil,
// and the receiving methods through which it answers (messages to the scene
// object "QuorvToAndroid"). Each answer goes first to the scripts' command
// sink, then to the pending callback of its kind. Java failures of the
// outgoing calls are caught and logged; the call then has no effect.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_value.h"
#include "platform/android/java_vm.h"
#include "runtime/singletons/mono_singleton.h"

class QuorvToAndroid : public Utils::MonoSingleton<QuorvToAndroid> {
 public:
  static constexpr std::string_view TypeFullName() { return "QuorvToAndroid"; }
  static constexpr const char* kUtilClass = "com.orvi.sdk.SDKUtil";
  static constexpr const char* kFailurePrefix = "QuorvCallJava Exception..............";

  using TextCallback = std::function<void(const std::string&)>;
  using BoolCallback = std::function<void(bool)>;
  using Args = std::vector<android::JavaValue>;

  QuorvToAndroid() : Utils::MonoSingleton<QuorvToAndroid>(engine::StepMask::None) {}

  // The scripts' command sink: (command name, text).
  std::function<void(const std::string&, const std::string&)> jsExecuteCommand;

  // Pending callbacks: each replaced by the next request of its kind, never cleared.
  static inline TextCallback _cb_getChannel;
  static inline TextCallback _cb_realName;
  static inline BoolCallback _cb_bProtectBtnVisible;
  static inline BoolCallback _cb_bShowRedeemCode;
  static inline TextCallback _cb_redeemResult;
  // The utility class, found on the first call and kept.
  static inline android::JavaClassRef androidJavaClass;

  // --- Outgoing calls ---
  static void initSDK();
  static void getChannel(TextCallback callback);
  static void isShowRealNameView();
  static void showRewardVideoAd();
  static void showFeedAd(double ad_width, double ad_height, double top_height);
  static void closeFeedAd();
  static void trackEvent(const std::string& key, const std::string& data);
  static void isProtectionBtnVisible(BoolCallback callback);
  static void openProtectionWindow();
  static void trackRegister();
  static void showInterAd();
  static void showFullVideoAd();
  static void onExit();
  static void trackLogin();
  static void trackingEvent(const std::string& key);
  static void realNameSucc();
  static void checkRealName(TextCallback callback);
  static void isShowRedeemCode(BoolCallback callback);
  static void redeemItems(const std::string& code, TextCallback callback);

  // The common call: a static void method of the utility class, every failure
  // caught and logged.
  static void QuorvCallJava(const std::string& methodName, const std::optional<Args>& args = std::nullopt);

  // --- Receiving methods (Java calls them by name) ---
  void getChannel(const std::string& text);
  void isShowRealNameView(const std::string& text);
  void showRewardVideoAd(const std::string& text);
  void showFeedAd(const std::string& text);
  void closeFeedAd(const std::string& text);
  void isProtectionBtnVisible(const std::string& text);
  void onIsShowRedeemCode(const std::string& text);
  void onRedeemItems(const std::string& text);
  void onRealNameChecked(const std::string& text);

  void ExecuteCommand(const std::string& funcName, const std::string& args);
  void Init();

  bool ReceiveMessage(std::string_view method, std::string_view text) override;

  // Forgets the pending callbacks and the class handle.
  static void ResetForTests();

 private:
  static void CallWith(const std::string& methodName,
                       const std::function<Args(android::IJavaVM&)>& makeArgs);
  void Command(const char* name, const std::string& text);
};
