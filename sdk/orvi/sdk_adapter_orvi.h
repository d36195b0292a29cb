#pragma once
// The publisher SDK's adapter. OnCreate (run once, before the first scene
// loads) binds 33 keys of the request bus. A request is either answered at
// once, only triggers an SDK call, or is parked in the slot of its kind while
// OrviBridgeAPI calls the SDK; the SDK answers later through the callback
// object SDKComponent_Orvi, which hands the parsed answer to the answer
// handler of that kind below, and that handler replies to the parked request.
//
// A slot holds the latest request of its kind. Slots that are emptied after
// their reply are emptied only when they still hold the request just
// answered, so a request sent again from inside onResult stays parked.
// Main thread only.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sdk/records/answer_records.h"
#include "sdk/sdk_adapter_base.h"

namespace VQ::SDK {

class SDKAdapter_Orvi : public SdkAdapterBase, public std::enable_shared_from_this<SDKAdapter_Orvi> {
 public:
  // The scene object every SDK answer is addressed to.
  static constexpr const char* kReceiver = "SDKComponent_Orvi";
  static constexpr const char* kDefaultJoinQQGroupKey = "Qp3TzRm8XcVb2NhLy6KwJd5FgSa7EuYo";
  static constexpr const char* kDefaultInitSecret = "";

  using Handler = void (*)(SDKAdapter_Orvi& adapter, const SdkParamPtr& client);
  struct Binding {
    const char* key;
    const char* handler;  // the handler's name, for diagnostics
    Handler call;
  };
  // The 33 bound keys in registration order.
  static std::span<const Binding> Bindings();

  // Makes one adapter and binds it; the bus holds the only reference.
  static void OnCreate();

  ESdkType sdkType() const override { return ESdkType::Auto; }
  void BindMessageHandler() override;
  void Init(const SdkParamPtr& client) override;
  void ShowPrivacyDialog(const SdkParamPtr& client) override;

  // --- Settings (per build; never written to the log) ---
  // The player group Msg_SDK_JoinQQ joins: the key the publisher issues.
  static std::string JoinQQGroupKey();
  static void SetJoinQQGroupKey(std::string key);
  // The secret handed to the SDK's initSDK.
  static std::string InitSecret();
  static void SetInitSecret(std::string secret);

  // Login option to the SDK's login type: 1 -> "4", 2 -> "2", 3 -> "3", else "1".
  static std::string LoginType(int32_t loginOption);

  // --- Request slots, in declared order ---
  static inline SdkParamPtr CommonConfigClient;
  static inline SdkParamPtr WebJumpClient;     // declared; nothing parks here
  static inline SdkParamPtr JoinQQClient;      // declared; nothing parks here
  static inline SdkParamPtr PlayerGradeClient; // declared; nothing parks here
  static inline SdkParamPtr InitClient;
  static inline SdkParamPtr fakeLoginClient;
  static inline SdkParamPtr BindOnClient;
  static inline SdkParamPtr QueryBindAccountClient;  // bind query and device query
  static inline SdkParamPtr LoginClient;
  static inline SdkParamPtr QueryOrderClient;
  static inline SdkParamPtr PullProductClient;
  static inline SdkParamPtr GetOrderIdClient;
  static inline SdkParamPtr PaypalClient;
  static inline SdkParamPtr redeemCodeClient;
  static inline SdkParamPtr useRedeemCodeClient;
  static inline SdkParamPtr gmToolClient;
  static inline SdkParamPtr VideoAdClient;
  static inline SdkParamPtr pushGameDataClient;
  static inline SdkParamPtr pullGameDataClient;
  static inline SdkParamPtr getLoginRecordClient;
  static inline SdkParamPtr setLoginRecordClient;

  // --- Answer handlers (called by SDKComponent_Orvi) ---
  static void RequestInitEventHandler();
  static void RequestCommonConfigEventHandler(const std::string& text);
  static void RequestLoginEventHandler(const std::optional<SerObject::LoginObject_Orvi>& record);
  static void RequestFakeLoginEventHandler(const std::string& text);
  static void RequestQueryBindEventHandler(const std::optional<SerObject::BindQueryObject>& record);
  static void RequestBindOnEventHandler(const std::optional<SerObject::BindOnObject>& record);
  static void RequestPaypalOrderDataEventHandler(const std::string& text);
  static void RequestPaypalEventHandler(const std::optional<SerObject::PaypalObject>& record, const std::string& text);
  static void RequestQueryOrderEventHandler(const std::optional<std::vector<SerObject::QueryOrderData>>& list);
  static void RequestProductEventHandler(const std::optional<SerObject::PullProductObject>& record);
  static void RequestPlayVideoEventHandler(const std::optional<SerObject::RewardAdObject>& record,
                                           const std::string& text);
  static void RequestGmToolStatusEventHandler(const std::optional<SerObject::GmToolObject>& record);
  static void RequestRedeemCodeEventHandler(const std::optional<SerObject::RedeemCodeObject>& record);
  static void RequestUseRedeemCodeEventHandler(const std::optional<SerObject::UseRedeemCodeObject>& record);
  static void RequestPushGameDataEventHandler(const std::optional<SerObject::PushGameDataResult>& record);
  static void RequestPullGameDataEventHandler(const std::optional<SerObject::PullGameDataResult>& record);
  static void RequestGetUserRecord(const std::optional<nlohmann::ordered_json>& record);

  // Empties every slot and puts the settings back to their defaults.
  static void ResetForTests();

  // --- Request handlers (bound by BindMessageHandler) ---
  static void GetCommonConfig(const SdkParamPtr& client);
  void Login(const SdkParamPtr& client) override;
  static void FackLogin(const SdkParamPtr& client);
  static void BindQuery(const SdkParamPtr& client);
  static void QueryDevice(const SdkParamPtr& client);
  static void BindOn(const SdkParamPtr& client);
  static void GetPaypalOrder(const SdkParamPtr& client);
  static void Paypal(const SdkParamPtr& client);
  static void CastOrder(const SdkParamPtr& client);
  static void QueryOrderData(const SdkParamPtr& client);
  static void PullProductData(const SdkParamPtr& client);
  static void PlayVideo(const SdkParamPtr& client);
  static void EventTrack(const SdkParamPtr& client);
  static void AFEventTrack(const SdkParamPtr& client);
  static void TEEventTrack(const SdkParamPtr& client);
  static void FBEventTrack(const SdkParamPtr& client);
  static void FaceBookEventTrack(const SdkParamPtr& client);
  static void GMStauts(const SdkParamPtr& client);
  static void RedeemCodeSwitch(const SdkParamPtr& client);
  static void UseRedeemCode(const SdkParamPtr& client);
  static void PlayerGrade(const SdkParamPtr& client);
  static void JoinQQ(const SdkParamPtr& client);
  static void WebJump(const SdkParamPtr& client);
  static void QuitGame(const SdkParamPtr& client);
  static void WriteFile(const SdkParamPtr& client);
  static void ReadFile(const SdkParamPtr& client);
  static void PushGameData(const SdkParamPtr& client);
  static void PullGameData(const SdkParamPtr& client);
  static void DeleteGameData(const SdkParamPtr& client);
  static void GetUserRecord(const SdkParamPtr& client);
  static void SetUserRecord(const SdkParamPtr& client);
};

}  // namespace VQ::SDK
