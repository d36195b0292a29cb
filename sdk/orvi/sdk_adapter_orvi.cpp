/*
 * Turns messages from the request bus into calls on the SDK bridge. OnCreate builds an adapter,
 * and BindMessageHandler registers one callback for each row of kBindings. A handler that expects
 * a later answer stores the request in a static slot, then gives the bridge the receiver's name
 * and the name of the answer method; the answer handlers look for the request in that slot. Other
 * handlers reply at once or send no reply. GetCommonConfig also creates the scene object that
 * bears the receiver's name.
 */
#include "sdk/orvi/sdk_adapter_orvi.h"

#include <array>
#include <memory>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_object.h"
#include "runtime/errors.h"
#include "runtime/message_manager.h"
#include "runtime/player_prefs_ex.h"
#include "sdk/bridge/orvi_bridge_api.h"
#include "sdk/message_define.h"
#include "sdk/orvi/local_save_wipe.h"
#include "sdk/orvi/sdk_component_orvi.h"
#include "sdk/records/request_records.h"
#include "sdk/sdk_mgr.h"

namespace VQ::SDK {
namespace {

using OrviSDK_Bridge::OrviBridgeAPI;
// Passed with the bridge calls that expect an answer, next to the name of the answer method. Both
// are plain text, so the compiler does not notice a misspelled one.
constexpr const char* R = SDKAdapter_Orvi::kReceiver;

OrviBridgeAPI& Bridge() { return OrviBridgeAPI::instance; }

// A static inside a function is built on first use, so the setting is ready whatever the order in
// which source files initialize. The returned reference lets the setter and ResetForTests write it
// in place.
std::string& JoinQQGroupKeySetting() {
  static std::string key = SDKAdapter_Orvi::kDefaultJoinQQGroupKey;
  return key;
}
std::string& InitSecretSetting() {
  static std::string secret = SDKAdapter_Orvi::kDefaultInitSecret;
  return secret;
}

// The reference is valid only while the request lives, so the caller must keep its pointer. The
// handler name serves the error text alone.
const SdkParam& Need(const SdkParamPtr& client, const char* handler) {
  if (!client) throw runtime::NullReferenceError(std::string(handler) + ": the request is null");
  return *client;
}

// The payload read into a record with the engine's reader; an empty or
// missing payload is a NullReferenceError, as a record that is not there.
template <class T>
T Payload(const SdkParamPtr& client, const char* handler) {
  const SdkParam& p = Need(client, handler);
  // Absent data and data that the reader turns into no record end in the same error below.
  std::optional<T> record = p.data ? Json::FromJsonEngine<T>(*p.data, handler) : std::nullopt;
  if (!record) throw runtime::NullReferenceError(std::string(handler) + ": the request carries no data");
  return *record;
}

// The payload as a general JSON object.
Json::Value ObjectPayload(const SdkParamPtr& client, const char* handler) {
  const SdkParam& p = Need(client, handler);
  // Tested before parsing, so blank or null text is reported as missing data and not as data of
  // the wrong shape.
  if (!p.data || Json::IsBlankOrNull(*p.data)) {
    throw runtime::NullReferenceError(std::string(handler) + ": the request carries no data");
  }
  Json::Value v = Json::Parse(*p.data, handler);
  if (!v.is_object()) throw runtime::FormatError(std::string(handler) + ": the request data is not a JSON object");
  return v;
}

// The text of a member of a general JSON object (a string as is, anything
// else as its JSON); NullReferenceError when it is not there.
std::string MemberText(const Json::Value& object, const char* name, const char* handler) {
  const Json::Value* member = Json::Find(object, name, Json::Reader::Engine);
  if (!member || member->is_null()) {
    throw runtime::NullReferenceError(std::string(handler) + ": the request has no \"" + name + "\"");
  }
  // A JSON string loses its quotes here, while a number such as 5 becomes the text 5.
  return member->is_string() ? member->get<std::string>() : Json::Dump(*member);
}

// Used for log lines only; the bridge is given the optional itself, so there an absent text stays
// distinct from an empty one.
std::string Text(const OptText& t) { return t.value_or(""); }

// --- The binding table ---

#define VQ_BIND_STATIC(key, fn) \
  SDKAdapter_Orvi::Binding { key, #fn, [](SDKAdapter_Orvi&, const SdkParamPtr& p) { SDKAdapter_Orvi::fn(p); } }
// A lambda without captures converts to the plain function pointer Handler, which lets the table
// be constexpr. This form calls through the adapter, so an override in a derived class takes
// effect; the static form ignores the adapter.
#define VQ_BIND_VIRTUAL(key, fn) \
  SDKAdapter_Orvi::Binding { key, #fn, [](SDKAdapter_Orvi& a, const SdkParamPtr& p) { a.fn(p); } }

// The size must follow the rows: one row too many does not compile, and one too few would leave a
// last entry with a null key and a null call.
constexpr std::array<SDKAdapter_Orvi::Binding, 33> kBindings{{
    VQ_BIND_VIRTUAL("Msg_SDK_Init", Init),
    VQ_BIND_VIRTUAL("Msg_SDK_Login", Login),
    VQ_BIND_STATIC("Msg_SDK_GetCommonConfig", GetCommonConfig),
    VQ_BIND_VIRTUAL("Msg_SDK_PrivacyDialog", ShowPrivacyDialog),
    VQ_BIND_STATIC("Msg_SDK_FakeLogin", FackLogin),
    VQ_BIND_STATIC("Msg_SDK_BindQuery", BindQuery),
    VQ_BIND_STATIC("Msg_SDK_QueryDevice", QueryDevice),
    VQ_BIND_STATIC("Msg_SDK_BindOn", BindOn),
    VQ_BIND_STATIC("Msg_SDK_GetOrder", GetPaypalOrder),
    VQ_BIND_STATIC("Msg_SDK_Paypal", Paypal),
    VQ_BIND_STATIC("Msg_SDK_CastOrder", CastOrder),
    VQ_BIND_STATIC("Msg_SDK_SupOrder", QueryOrderData),
    VQ_BIND_STATIC("Msg_SDK_Get_AllProduct", PullProductData),
    VQ_BIND_STATIC("Msg_SDK_Play_Video", PlayVideo),
    VQ_BIND_STATIC("Msg_SDK_Event_Track", EventTrack),
    VQ_BIND_STATIC("Msg_SDK_Event_AFTrack", AFEventTrack),
    VQ_BIND_STATIC("Msg_SDK_Event_TETrack", TEEventTrack),
    VQ_BIND_STATIC("Msg_SDK_Event_FBTrack", FBEventTrack),
    VQ_BIND_STATIC("Msg_SDK_Event_FaceBookTrack", FaceBookEventTrack),
    VQ_BIND_STATIC("Msg_SDK_Event_GMStatus", GMStauts),
    VQ_BIND_STATIC("Msg_SDK_Set_CDkeyState", RedeemCodeSwitch),
    VQ_BIND_STATIC("Msg_SDK_Use_CDkey", UseRedeemCode),
    VQ_BIND_STATIC("MSG_SDK_Event_PlayerGrade", PlayerGrade),
    VQ_BIND_STATIC("Msg_SDK_JoinQQ", JoinQQ),
    VQ_BIND_STATIC("Msg_SDK_WebJump", WebJump),
    VQ_BIND_STATIC("Msg_SDK_QuitGame", QuitGame),
    VQ_BIND_STATIC("Msg_SDK_WriteFile", WriteFile),
    VQ_BIND_STATIC("Msg_SDK_ReadFile", ReadFile),
    VQ_BIND_STATIC("Msg_SDK_PushGameData", PushGameData),
    VQ_BIND_STATIC("Msg_SDK_PullGameData", PullGameData),
    VQ_BIND_STATIC("Msg_SDK_DeleteGameData", DeleteGameData),
    VQ_BIND_STATIC("Msg_SDK_Get_LoginRecord", GetUserRecord),
    VQ_BIND_STATIC("Msg_SDK_Set_LoginRecord", SetUserRecord),
}};

#undef VQ_BIND_STATIC
#undef VQ_BIND_VIRTUAL

// Runs at compile time. Since key is a string_view, == compares the characters and not the
// pointers. A bound key that is missing from MessageDefine::All stops the build; the reverse, a
// listed key without a binding, is not checked, nor is a key bound twice.
constexpr bool EveryBindingIsAKey() {
  for (const auto& b : kBindings) {
    bool found = false;
    for (std::string_view key : MessageDefine::All) found = found || key == b.key;
    if (!found) return false;
  }
  return true;
}
static_assert(EveryBindingIsAKey());

}  // namespace

// The view refers to a constant with static storage, so callers may keep it.
std::span<const SDKAdapter_Orvi::Binding> SDKAdapter_Orvi::Bindings() { return kBindings; }

void SDKAdapter_Orvi::OnCreate() {
  // make_shared matters: without a shared owner, weak_from_this in BindMessageHandler would find
  // nothing to share. When this function returns, the copies held by the callbacks are what keeps
  // the adapter alive.
  auto adapter = std::make_shared<SDKAdapter_Orvi>();
  adapter->BindMessageHandler();
}

void SDKAdapter_Orvi::BindMessageHandler() {
  // The handlers share ownership of the adapter, so the bus keeps it alive;
  // an adapter not owned by a shared_ptr must outlive its bindings.
  std::shared_ptr<SDKAdapter_Orvi> owner = weak_from_this().lock();
  // Each callback captures its values by copy, because the loop's locals are gone when a message
  // arrives. The owner is captured though the body never uses it, purely to hold the adapter; the
  // call goes through the raw pointer, which also works when the owner is empty.
  for (const Binding& b : kBindings) {
    Handler call = b.call;
    SDKAdapter_Orvi* adapter = this;
    MessageManager::Singleton().Register<SdkParamPtr>(
        b.key, Action<SdkParamPtr>([owner, adapter, call](const SdkParamPtr& p) { call(*adapter, p); }));
  }
}

std::string SDKAdapter_Orvi::JoinQQGroupKey() { return JoinQQGroupKeySetting(); }
void SDKAdapter_Orvi::SetJoinQQGroupKey(std::string key) { JoinQQGroupKeySetting() = std::move(key); }
std::string SDKAdapter_Orvi::InitSecret() { return InitSecretSetting(); }
void SDKAdapter_Orvi::SetInitSecret(std::string secret) { InitSecretSetting() = std::move(secret); }

std::string SDKAdapter_Orvi::LoginType(int32_t loginOption) {
  switch (loginOption) {
    case 1: return "4";
    case 2: return "2";
    case 3: return "3";
    default: return "1";
  }
}

void SDKAdapter_Orvi::ResetForTests() {
  // The list holds addresses, so the loop resets the static members themselves and not copies of
  // them. A slot added to the class has to be added here too, or its request survives the reset.
  for (SdkParamPtr* slot :
       {&CommonConfigClient, &WebJumpClient, &JoinQQClient, &PlayerGradeClient, &InitClient, &fakeLoginClient,
        &BindOnClient, &QueryBindAccountClient, &LoginClient, &QueryOrderClient, &PullProductClient,
        &GetOrderIdClient, &PaypalClient, &redeemCodeClient, &useRedeemCodeClient, &gmToolClient, &VideoAdClient,
        &pushGameDataClient, &pullGameDataClient, &getLoginRecordClient, &setLoginRecordClient}) {
    slot->reset();
  }
  JoinQQGroupKeySetting() = kDefaultJoinQQGroupKey;
  InitSecretSetting() = kDefaultInitSecret;
}

// --- Requests ---

void SDKAdapter_Orvi::Init(const SdkParamPtr& client) {
  // Parked before the bridge is called, so that an answer delivered during the call already finds
  // its request. The other parking handlers keep the same order.
  InitClient = client;
  Bridge().initSDK(R, "GetSDKInitResult", InitSecretSetting());
}

void SDKAdapter_Orvi::Login(const SdkParamPtr& client) {
  LoginClient = client;
  auto login = Payload<Send_OrviLogin>(client, "Login");
  Bridge().login(R, "GetLoginToken", LoginType(login.loginOption));
}

void SDKAdapter_Orvi::GetCommonConfig(const SdkParamPtr& client) {
  CommonConfigClient = client;
  // A new receiver every time; it belongs to the scene active now.
  engine::SceneObject::Create(R)->Add<SDKComponent_Orvi>();
  // Called after the receiver has been created, since the answer is addressed to that object by
  // name.
  Bridge().getConfigs(R, "GetCommonConfig");
}

void SDKAdapter_Orvi::ShowPrivacyDialog(const SdkParamPtr& client) {
  // In these two areas both the dialog and the real-name check are requested; elsewhere both flags
  // are false and the reply is still sent. No slot is needed, as the answer is known here.
  bool flag = SdkMgr::GameArea == EAreaType::MainLand || SdkMgr::GameArea == EAreaType::Dravik;
  Request_PrivacyDialogData dialog;
  dialog.IsShowDialog = flag;
  dialog.IsCloseRepairButton = true;
  dialog.isCloseLoadingPanel = false;
  dialog.isShowRealNameCheck = flag;
  // Called for its check alone: a null request throws here, before the reply would use it.
  Need(client, "ShowPrivacyDialog");
  SendClientMessage(client, ECommonCode::Success, Json::ToJson(dialog, Json::Writer::Engine));
}

void SDKAdapter_Orvi::FackLogin(const SdkParamPtr& client) {
  fakeLoginClient = client;
  auto account = Payload<Send_EventTrack>(client, "FackLogin");
  engine::EngineLog::Info("[SDK-FakeLogin] " + Text(account.eventName));  // never the password
  Bridge().customizeLogin(R, "GetSDKLoginResult", account.eventName, account.eventData);
}

void SDKAdapter_Orvi::BindQuery(const SdkParamPtr& client) {
  QueryBindAccountClient = client;
  // The first argument is all that separates this call from the one in QueryDevice.
  Bridge().bindQuery("1", R, "GetBindQuery");
}

void SDKAdapter_Orvi::QueryDevice(const SdkParamPtr& client) {
  // Shares the slot and the answer method of BindQuery, so the reply goes to whichever of the two
  // requests came last.
  QueryBindAccountClient = client;
  Bridge().bindQuery("2", R, "GetBindQuery");
}

void SDKAdapter_Orvi::BindOn(const SdkParamPtr& client) {
  BindOnClient = client;
  auto login = Payload<Send_OrviLogin>(client, "BindOn");
  Bridge().bindOn(LoginType(login.loginOption), R, "GetBindOn");
}

void SDKAdapter_Orvi::GetPaypalOrder(const SdkParamPtr& client) {
  GetOrderIdClient = client;
  Bridge().getOrderId(R, "GetPaypalOrderId");
}

void SDKAdapter_Orvi::Paypal(const SdkParamPtr& client) {
  PaypalClient = client;
  const SdkParam& p = Need(client, "Paypal");
  if (!p.data || p.data->empty()) return;  // parked, nothing else
  auto pay = Json::FromJsonEngine<Send_Paypal>(*p.data, "Paypal");
  Bridge().purchase(R, "GetPaypalResult", pay->product_id, pay->product_name, pay->product_price);
}

// Parks nothing and sends no reply. The payment answer handler consumes a paid order by itself, so
// this is the second route to the same bridge call.
void SDKAdapter_Orvi::CastOrder(const SdkParamPtr& client) {
  auto order = Payload<Send_WechatCastOrder>(client, "CastOrder");
  Bridge().consume(order.orderid);
}

void SDKAdapter_Orvi::QueryOrderData(const SdkParamPtr& client) {
  QueryOrderClient = client;
  Bridge().queryOrder(R, "GetAllQueryOrderResult");
}

void SDKAdapter_Orvi::PullProductData(const SdkParamPtr& client) {
  PullProductClient = client;
  // The payload is passed on as raw text and may be absent. Only a null request is refused; the
  // slot then holds that null, and the answer handler returns early on it.
  Bridge().pullProductInfoList(R, "GetProductResultInfo", Need(client, "PullProductData").data);
}

void SDKAdapter_Orvi::PlayVideo(const SdkParamPtr& client) {
  VideoAdClient = client;
  Bridge().showRewardVideoAd(R, "GetPlayRewardVideoResult", "4");
}

// Like the other track handlers, this one neither parks the request nor replies; a null request or
// one without data ends in an exception before anything is logged.
void SDKAdapter_Orvi::EventTrack(const SdkParamPtr& client) {
  auto e = Payload<Send_EventTrack>(client, "EventTrack");
  engine::EngineLog::Info("[SDK-埋点] 事件名称:" + Text(e.eventName) + " | 事件参数:" + Text(e.eventData));
  Bridge().trackEvent(e.eventName, e.eventData);
}

void SDKAdapter_Orvi::AFEventTrack(const SdkParamPtr& client) {
  auto e = Payload<Send_EventTrack>(client, "AFEventTrack");
  engine::EngineLog::Info("[SDK-埋点] AF事件名称:" + Text(e.eventName) + " | 事件参数:" + Text(e.eventData));
  Bridge().afLogEvent(e.eventName, e.eventData);
}

void SDKAdapter_Orvi::TEEventTrack(const SdkParamPtr& client) {
  auto e = Payload<Send_EventTrack>(client, "TEEventTrack");
  engine::EngineLog::Info("[SDK-埋点] TE事件名称:" + e.eventName.value_or("用户数据") + ", 事件参数:" +
                          Text(e.eventData));
  // An absent name never equals the string, so it goes to setUserSetOnce together with each name
  // other than te_user_set. The name only picks the call; the bridge gets eventData alone.
  if (e.eventName == std::string("te_user_set")) {
    Bridge().setUserSet(e.eventData);
  } else {
    Bridge().setUserSetOnce(e.eventData);
  }
}

void SDKAdapter_Orvi::FBEventTrack(const SdkParamPtr& client) {
  auto e = Payload<Send_EventTrack>(client, "FBEventTrack");
  engine::EngineLog::Info("[SDK-埋点] FB事件名称:" + Text(e.eventName) + " | 事件参数:" + Text(e.eventData));
  Bridge().firebaseEvent(e.eventName, e.eventData);
}

void SDKAdapter_Orvi::FaceBookEventTrack(const SdkParamPtr& client) {
  auto e = Payload<Send_EventTrack>(client, "FaceBookEventTrack");
  engine::EngineLog::Info("[SDK-埋点] Facebook事件名称:" + Text(e.eventName) + " | 事件参数:" + Text(e.eventData));
  Bridge().facebookEvent(e.eventName, e.eventData);
}

void SDKAdapter_Orvi::GMStauts(const SdkParamPtr& client) {
  gmToolClient = client;
  Bridge().getGMSwitch(R, "GetGmToolResult");
}

void SDKAdapter_Orvi::RedeemCodeSwitch(const SdkParamPtr& client) {
  redeemCodeClient = client;
  Bridge().redeemCodeSwitch(R, "GetRedeemCodeResult");
}

void SDKAdapter_Orvi::UseRedeemCode(const SdkParamPtr& client) {
  useRedeemCodeClient = client;
  auto code = Payload<Send_UseReedomCode>(client, "UseRedeemCode");
  Bridge().useRedeemCode(R, "GetUseRedeemCodeResult", code.data);
}

void SDKAdapter_Orvi::PlayerGrade(const SdkParamPtr& client) { Bridge().review("123", "456"); }

// The request is not looked at, so a null one works as well. The key is read at each call, and a
// later SetJoinQQGroupKey takes effect with the next request.
void SDKAdapter_Orvi::JoinQQ(const SdkParamPtr& client) { Bridge().joinQQGroup(JoinQQGroupKeySetting()); }

void SDKAdapter_Orvi::WebJump(const SdkParamPtr& client) {
  auto url = Payload<Request_Common_OneString>(client, "WebJump");
  engine::EngineLog::Info("[SDK-网页跳转] url: " + Text(url.content));
  Bridge().openUrl(url.content);
}

void SDKAdapter_Orvi::QuitGame(const SdkParamPtr& client) { engine::App::Quit(); }

void SDKAdapter_Orvi::WriteFile(const SdkParamPtr& client) {
  Json::Value file = ObjectPayload(client, "WriteFile");
  // The name becomes a key in PlayerPrefsEx, not a path on disk. Both members are read before
  // anything is stored, so a request without content changes nothing.
  std::string name = MemberText(file, "name", "WriteFile");
  std::string content = MemberText(file, "content", "WriteFile");
  PlayerPrefsEx::SetString(name, content);
  SendClientMessage(client, ECommonCode::Success, content);
}

void SDKAdapter_Orvi::ReadFile(const SdkParamPtr& client) {
  Json::Value file = ObjectPayload(client, "ReadFile");
  std::string name = MemberText(file, "name", "ReadFile");
  // ReadFile uses the key that WriteFile stored under. An unknown name falls back to an empty text
  // and is still answered with Success.
  SendClientMessage(client, ECommonCode::Success, PlayerPrefsEx::GetString(name, ""));
}

void SDKAdapter_Orvi::PushGameData(const SdkParamPtr& client) {
  pushGameDataClient = client;
  Bridge().uploadGameData(R, "GetPushGameData", Need(client, "PushGameData").data);
}

void SDKAdapter_Orvi::PullGameData(const SdkParamPtr& client) {
  pullGameDataClient = client;
  Bridge().requestGameData(R, "GetPullGameData");
}

void SDKAdapter_Orvi::DeleteGameData(const SdkParamPtr& client) {
  // Stands outside the try, so a null request throws to the caller and is not turned into a reply
  // that has no receiver.
  Need(client, "DeleteGameData");
  bool ok = true;
  try {
    engine::EngineLog::Info("开始删除所有存档文件");
    try {
      Bridge().deleteGameData(R, "DeleteGameData");
    } catch (const std::exception& e) {
      // The cloud copy stays; the local wipe still runs, and the reply says it failed.
      engine::EngineLog::Error(std::string("删除存档文件失败: ") + e.what());
      ok = false;
    }
    // Run stands on the left of && so that it is called even when ok is already false. If the
    // bridge call threw and the wipe returns true, the result is still false.
    ok = LocalSaveWipe::Run() && ok;
  } catch (const std::exception& e) {
    // Reached when the local wipe itself throws; catching it here lets the reply below go out in
    // that case too.
    engine::EngineLog::Error(std::string("删除存档文件失败: ") + e.what());
    ok = false;
  }
  // Sent without waiting for an answer from the SDK, so Success covers the local wipe and a bridge
  // call that did not throw, not the outcome of the cloud deletion.
  SendClientMessage(client, ok ? ECommonCode::Success : ECommonCode::Failed, std::nullopt);
}

void SDKAdapter_Orvi::GetUserRecord(const SdkParamPtr& client) {
  getLoginRecordClient = client;
  Bridge().getRecord(R, "GetUserRecord");
}

void SDKAdapter_Orvi::SetUserRecord(const SdkParamPtr& client) {
  setLoginRecordClient = client;
  Bridge().setRecord(Need(client, "SetUserRecord").data, false);
  // setRecord is given no receiver and no answer name, so the reply is sent here, once the call
  // has returned without throwing.
  SendClientMessage(client, ECommonCode::Success, std::nullopt);
}

}  // namespace VQ::SDK
