/*
 * Routes SDK answers by method name to static adapter handlers or, for two of them, to a function
 * that does nothing. ReceiveMessage passes to Receive, which scans a constant table; the matching
 * row supplies the optional log prefix and the function that converts the text and calls the
 * handler. Nothing is kept between messages, so this code imposes no order on them.
 */
#include "sdk/orvi/sdk_component_orvi.h"

#include <array>

#include "platform/engine/engine_log.h"
#include "sdk/orvi/answer_log_mask.h"
#include "sdk/orvi/sdk_adapter_orvi.h"

namespace VQ::SDK {
namespace {

using namespace SerObject;
using A = SDKAdapter_Orvi;

// Strict conversion: an empty text gives an empty optional, while a text of spaces or a bare null
// throws, since a record must be a JSON object.
template <class T>
std::optional<T> Engine(const std::string& text, const char* what) {
  return Json::FromJsonEngine<T>(text, what);
}
// Lenient conversion: spaces or a bare null also give an empty optional, and T may be a list.
template <class T>
std::optional<T> General(const std::string& text, const char* what) {
  return Json::FromJsonGeneral<T>(text, what);
}

// Keeps the whole JSON object instead of filling a record, so members of any name and type
// survive; an answer such as [] throws.
std::optional<Json::Value> GeneralObject(const std::string& text) {
  if (Json::IsBlankOrNull(text)) return std::nullopt;
  Json::Value v = Json::Parse(text, "GetUserRecord");
  if (v.is_null()) return std::nullopt;
  if (!v.is_object()) throw runtime::FormatError("GetUserRecord: the answer is not a JSON object");
  return v;
}

// For rows with nothing to hand over: the row still makes Receive log the answer and return true.
void Nothing(const std::string&) {}

// Rows that fill a record choose the reader, and the choice matters: a uid sent as the number 123
// fails under GetLoginToken but becomes "123" under GetBindQuery. Keep the size equal to the
// number of rows, as surplus entries would hold null names and functions.
constexpr std::array<SDKComponent_Orvi::Receiver, 19> kReceivers{{
    {"GetSDKInitResult", nullptr, [](const std::string&) { A::RequestInitEventHandler(); }},
    {"GetCommonConfig", "[SDK-公共参数] ", [](const std::string& t) { A::RequestCommonConfigEventHandler(t); }},
    {"GetLoginToken", "[SDK-登录] ",
     [](const std::string& t) { A::RequestLoginEventHandler(Engine<LoginObject_Orvi>(t, "GetLoginToken")); }},
    {"GetSDKLoginResult", "[SDK-假登陆] ", [](const std::string& t) { A::RequestFakeLoginEventHandler(t); }},
    {"GetBindQuery", "[SDK-查询绑定] ",
     [](const std::string& t) { A::RequestQueryBindEventHandler(General<BindQueryObject>(t, "GetBindQuery")); }},
    {"GetBindOn", "[SDK-绑定账号] ",
     [](const std::string& t) { A::RequestBindOnEventHandler(General<BindOnObject>(t, "GetBindOn")); }},
    {"GetProductResultInfo", nullptr,
     [](const std::string& t) {
       A::RequestProductEventHandler(General<PullProductObject>(t, "GetProductResultInfo"));
     }},
    {"GetAllQueryOrderResult", nullptr,
     [](const std::string& t) {
       // A text of [] yields an empty list, whereas an empty text yields no list at all.
       A::RequestQueryOrderEventHandler(General<std::vector<QueryOrderData>>(t, "GetAllQueryOrderResult"));
     }},
    {"GetPaypalOrderId", nullptr, [](const std::string& t) { A::RequestPaypalOrderDataEventHandler(t); }},
    {"GetPaypalResult", nullptr,
     [](const std::string& t) { A::RequestPaypalEventHandler(Engine<PaypalObject>(t, "GetPaypalResult"), t); }},
    {"GetPlayRewardVideoResult", "[SDK-广告] orviRewardAdResult = ",
     [](const std::string& t) {
       A::RequestPlayVideoEventHandler(Engine<RewardAdObject>(t, "GetPlayRewardVideoResult"), t);
     }},
    {"GetRedeemCodeResult", nullptr,
     [](const std::string& t) {
       A::RequestRedeemCodeEventHandler(Engine<RedeemCodeObject>(t, "GetRedeemCodeResult"));
     }},
    {"GetUseRedeemCodeResult", nullptr,
     [](const std::string& t) {
       A::RequestUseRedeemCodeEventHandler(General<UseRedeemCodeObject>(t, "GetUseRedeemCodeResult"));
     }},
    {"GetGmToolResult", nullptr,
     [](const std::string& t) { A::RequestGmToolStatusEventHandler(General<GmToolObject>(t, "GetGmToolResult")); }},
    {"GetPushGameData", "[SDK-上传云存档] orviUploadDataResult = ",
     [](const std::string& t) {
       A::RequestPushGameDataEventHandler(General<PushGameDataResult>(t, "GetPushGameData"));
     }},
    {"GetPullGameData", "[SDK-拉取云存档] orviRequestDataResult = ",
     [](const std::string& t) {
       A::RequestPullGameDataEventHandler(General<PullGameDataResult>(t, "GetPullGameData"));
     }},
    {"DeleteGameData", "[SDK-删除云存档] orviRequestDataResult = ", Nothing},
    {"GetUserRecord", "[SDK-获取登录状态] LoginRecord = ",
     [](const std::string& t) { A::RequestGetUserRecord(GeneralObject(t)); }},
    {"SetUserRecord", "[SDK-设置登录状态] LoginRecord = ", Nothing},
}};

}  // namespace

std::span<const SDKComponent_Orvi::Receiver> SDKComponent_Orvi::Receivers() { return kReceivers; }

bool SDKComponent_Orvi::Receive(std::string_view method, const std::string& text) {
  for (const Receiver& r : kReceivers) {
    if (method != r.method) continue;
    // Logged before the conversion, so an answer that fails to convert is still seen.
    if (r.logPrefix) engine::EngineLog::Info(r.logPrefix + MaskSecrets(text));
    // An exception from the conversion or the handler passes through, so true means both finished.
    r.handOver(text);
    return true;
  }
  return false;
}

bool SDKComponent_Orvi::ReceiveMessage(std::string_view method, std::string_view text) {
  return Receive(method, std::string(text));
}

}  // namespace VQ::SDK
