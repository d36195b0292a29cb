// The adapter's answer handlers: the SDK's parsed answer becomes the reply to
// the request parked in the slot of its kind.
#include <charconv>
#include <cmath>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "sdk/bridge/orvi_bridge_api.h"
#include "sdk/orvi/sdk_adapter_orvi.h"
#include "sdk/records/request_records.h"

namespace VQ::SDK {
namespace {

using namespace SerObject;
using engine::EngineLog;

// Hides the difference between absent and empty text; where that difference counts, the optional
// itself is tested.
std::string Text(const OptText& t) { return t.value_or(""); }

// Replies to the request held in `slot`; with `thenEmpty`, empties the slot
// afterwards only when it still holds that request (the callback may have
// parked a new one). A failing callback leaves the slot as it was.
void Reply(SdkParamPtr& slot, const SdkParamPtr& request, SdkRequestData data, bool thenEmpty) {
  // Callers pass their own copy of the slot's pointer as the request. If the callback parks B
  // while A is being answered, A stays alive and the comparison below sees two different pointers.
  SdkAdapterBase::SendClientMessage(request, data);
  if (thenEmpty && slot == request) slot.reset();
}

// Covers replies made of a code and a text. A reply that needs the third field of SdkRequestData,
// as for redeem codes, uses the overload above.
void Reply(SdkParamPtr& slot, const SdkParamPtr& request, int code, OptText json, bool thenEmpty) {
  Reply(slot, request, SdkRequestData(code, std::move(json)), thenEmpty);
}

// Its callers return right afterwards, so the request stays parked and a later answer of that kind
// can still be replied to.
void NoRecord(const char* answer) {
  EngineLog::Error(std::string("[SDK] the answer ") + answer + " carries no record; no reply");
}

// A decimal written as text, read without regard to the locale; 0 when it is
// not a finite number.
double ParseAmount(const OptText& text) {
  if (!text) return 0;
  std::string_view s = *text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // std::from_chars accepts a minus but no leading plus, so "+4.99" is cut to "4.99" first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: " 4.99 " gives 4.99 after trimming, while "4.99 USD" and "1,5"
  // stop early and give 0. An empty text fails with an error code, and "inf" is read but refused
  // as not finite.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return 0;
  return value;
}

std::string FormatBind(const BindOnObject& r) {
  return "[SDK-账号绑定] result: " + Text(r.result) + " | userId: " + Text(r.uid) + " | third_id: " +
         Text(r.third_id) + "  | third_type: " + std::to_string(r.third_type);
}

}  // namespace

void SDKAdapter_Orvi::RequestInitEventHandler() {
  SdkParamPtr request = InitClient;
  // An answer that finds nothing parked is dropped without a reply. Each answer handler below
  // begins with the same test.
  if (!request) return;
  EngineLog::Info("[SDK-初始化] OrviBridgeAPI => init end");
  // The slot is kept, so another init answer would reply to the same request again.
  Reply(InitClient, request, ECommonCode::Success, std::nullopt, false);
}

void SDKAdapter_Orvi::RequestCommonConfigEventHandler(const std::string& text) {
  SdkParamPtr request = CommonConfigClient;
  if (!request) return;
  // The text is passed on unparsed, and even an empty one counts as Success.
  Reply(CommonConfigClient, request, ECommonCode::Success, text, false);
}

void SDKAdapter_Orvi::RequestLoginEventHandler(const std::optional<LoginObject_Orvi>& record) {
  SdkParamPtr request = LoginClient;
  if (!request) return;
  // A missing record and a failed result share the other branch, which sends no data. Both
  // branches empty the slot, so a repeated answer to the same login is dropped.
  if (record && Succeeded(record->result)) {
    Reply(LoginClient, request, ELoginCode::Success, Json::ToJson(*record), true);
  } else {
    Reply(LoginClient, request, ELoginCode::Error_Login_Failed, std::nullopt, true);
  }
}

void SDKAdapter_Orvi::RequestFakeLoginEventHandler(const std::string& text) {
  SdkParamPtr request = fakeLoginClient;
  if (!request) return;
  Reply(fakeLoginClient, request, ECommonCode::Success, text, false);
}

void SDKAdapter_Orvi::RequestQueryBindEventHandler(const std::optional<BindQueryObject>& record) {
  SdkParamPtr request = QueryBindAccountClient;
  if (!request) return;
  if (!record) return NoRecord("GetBindQuery");
  // Success needs both a good result and an existing binding; a query that worked but found no
  // binding is answered with Failed.
  if (Succeeded(record->result) && record->isBind) {
    Reply(QueryBindAccountClient, request, ECommonCode::Success, Json::ToJson(*record), false);
  } else {
    // The record is const, so a copy is changed. Only third_type is cleared; the remaining fields
    // reach the requester as they came.
    BindQueryObject unbound = *record;
    unbound.third_type = 0;
    Reply(QueryBindAccountClient, request, ECommonCode::Failed, Json::ToJson(unbound), false);
  }
}

void SDKAdapter_Orvi::RequestBindOnEventHandler(const std::optional<BindOnObject>& record) {
  SdkParamPtr request = BindOnClient;
  if (!request) return;
  if (!record) return NoRecord("GetBindOn");
  EngineLog::Info(FormatBind(*record));
  // A failed binding still carries the whole record in the reply, so the code alone tells the two
  // outcomes apart.
  int code = Succeeded(record->result) ? ECommonCode::Success : ECommonCode::Failed;
  Reply(BindOnClient, request, code, Json::ToJson(*record), false);
}

void SDKAdapter_Orvi::RequestPaypalOrderDataEventHandler(const std::string& text) {
  SdkParamPtr request = GetOrderIdClient;
  if (!request) return;
  EngineLog::Info("[SDK-支付] orderResult: " + text);
  // Here an empty text stands for failure, and the slot is emptied in both cases.
  if (text.empty()) {
    Reply(GetOrderIdClient, request, ECommonCode::Failed, std::nullopt, true);
  } else {
    Reply(GetOrderIdClient, request, ECommonCode::Success, text, true);
  }
}

void SDKAdapter_Orvi::RequestPaypalEventHandler(const std::optional<PaypalObject>& record, const std::string& text) {
  SdkParamPtr request = PaypalClient;
  if (!request) return;
  // Unlike the bind handlers, which only log a missing record, this one reports the payment as
  // failed.
  if (!record) return Reply(PaypalClient, request, EPayableCode::Error_Payable_Fail, std::nullopt, false);
  EngineLog::Info("[SDK-支付] result: " + Text(record->result) + " | order_id: " + Text(record->order_id) +
                  " | product_id: " + Text(record->product_id));
  std::string data;
  try {
    Request_Paypal paid;
    paid.result = record->result;
    paid.msg = record->msg;
    paid.product_id = record->product_id;
    paid.order_id = record->order_id;
    // An amount that cannot be read becomes 0 and does not stop the reply.
    paid.pay_amount = ParseAmount(record->pay_amount);
    paid.is_test = record->is_test;
    paid.is_real_pay = true;
    paid.price = record->usd;
    data = Json::ToJson(paid);
  } catch (const std::exception& e) {
    EngineLog::Error(std::string("[SDK-支付] ") + e.what());
    // If the reply record cannot be built, the raw answer text is sent in its place. The code is
    // still chosen from the result below, so a paid order is not reported as failed because of
    // this.
    data = text;
  }
  // Only a successful payment is consumed. As consume comes first, a callback that throws inside
  // Reply can no longer keep the order from being consumed.
  if (Succeeded(record->result)) {
    OrviSDK_Bridge::OrviBridgeAPI::instance.consume(record->order_id);  // before the reply
    Reply(PaypalClient, request, EPayableCode::Success, data, false);
  } else {
    Reply(PaypalClient, request, EPayableCode::Error_Payable_Fail, data, false);
  }
}

void SDKAdapter_Orvi::RequestQueryOrderEventHandler(
    const std::optional<std::vector<SerObject::QueryOrderData>>& list) {
  SdkParamPtr request = QueryOrderClient;
  if (!request) return;
  // An empty list is answered exactly like a missing one: Failed, without data.
  if (list && !list->empty()) {
    Reply(QueryOrderClient, request, ECommonCode::Success, Json::ToJson(*list), true);
  } else {
    Reply(QueryOrderClient, request, ECommonCode::Failed, std::nullopt, true);
  }
}

void SDKAdapter_Orvi::RequestProductEventHandler(const std::optional<PullProductObject>& record) {
  SdkParamPtr request = PullProductClient;
  if (!request) return;
  // An empty answer is no product list.
  if (!record) return Reply(PullProductClient, request, ECommonCode::Failed, std::nullopt, true);
  EngineLog::Info("[SDK-拉取商品] result: " + Text(record->result) + " | currencyCode: " + Text(record->currencyCode));
  if (record->productInfo) {
    EngineLog::Info("[SDK-拉取商品] productInfo: " + std::to_string(record->productInfo->size()));
  } else {
    EngineLog::Info("[SDK-拉取商品] productInfo: 没有收到返回的任何商品信息");
  }
  bool succeeded = Succeeded(record->result);
  if (succeeded && record->productInfo) {
    for (const auto& [key, value] : *record->productInfo) EngineLog::Info("[SDK-拉取-遍历] " + key + " : " + value);
  }
  // A good result without productInfo counts as Failed. A productInfo that is present but has no
  // entries passes as Success, in contrast to the order query above.
  if (succeeded && record->productInfo) {
    Reply(PullProductClient, request, ECommonCode::Success, Json::ToJson(*record->productInfo), true);
  } else {
    Reply(PullProductClient, request, ECommonCode::Failed, std::nullopt, true);
  }
}

void SDKAdapter_Orvi::RequestPlayVideoEventHandler(const std::optional<RewardAdObject>& record,
                                                   const std::string& text) {
  SdkParamPtr request = VideoAdClient;
  if (!request) return;
  if (!record) {
    // An empty answer is no watched ad; only the desktop simulation counts it as one.
    int code = engine::App::IsEditor() ? EVideoCode::Success_Editor_Finished : EVideoCode::Error_Play_Fail;
    return Reply(VideoAdClient, request, code, std::nullopt, false);
  }
  EngineLog::Info("[SDK-广告] result: " + Text(record->result) + " | ecpm: " + Text(record->ecpm) +
                  " | code: " + Text(record->code) + " | msg: " + Text(record->msg));
  // Built before the stage is known but sent only for the started and finished stages. If building
  // it throws, the raw answer text is used.
  std::string data;
  try {
    Request_AdVideo ad;
    ad.ecpm = record->ecpm;
    data = Json::ToJson(ad);
  } catch (const std::exception& e) {
    EngineLog::Error(std::string("[SDK-广告] ") + e.what());
    data = text;
  }
  const std::string stage = Text(record->result);
  // Text has turned an absent result into an empty string, so absence is tested on the record;
  // such an answer gets no reply.
  if (!record->result) return;
  // None of these replies empties the slot: if started, finished and closed arrive in turn, the
  // same request gets three replies. A stage that matches none of the five falls through without
  // one.
  if (stage == kAdFailed) return Reply(VideoAdClient, request, EVideoCode::Error_Play_Fail, std::nullopt, false);
  if (stage == kAdStarted) return Reply(VideoAdClient, request, EVideoCode::Success_Play_Started, data, false);
  if (stage == kAdFinished) return Reply(VideoAdClient, request, EVideoCode::Success_Play_Finished, data, false);
  if (stage == kAdClosed) return Reply(VideoAdClient, request, EVideoCode::Success_Play_Closed, std::nullopt, false);
  if (stage == kAdClicked) return Reply(VideoAdClient, request, EVideoCode::Success_Play_Clicked, std::nullopt, false);
}

void SDKAdapter_Orvi::RequestGmToolStatusEventHandler(const std::optional<GmToolObject>& record) {
  SdkParamPtr request = gmToolClient;
  if (!request) return;
  // A missing record is still answered with Success, but with an empty text as its data.
  Reply(gmToolClient, request, ECommonCode::Success, record ? Json::ToJson(*record) : std::string(), false);
}

void SDKAdapter_Orvi::RequestRedeemCodeEventHandler(const std::optional<RedeemCodeObject>& record) {
  SdkParamPtr request = redeemCodeClient;
  if (!request) return;
  if (record && Succeeded(record->result)) {
    // Two questions are answered in turn: whether the query worked, then whether the switch is on.
    // Only open == 1 gives Success, so Failed may mean a switch that is off as well as a failed
    // query.
    Reply(redeemCodeClient, request, record->open == 1 ? ECommonCode::Success : ECommonCode::Failed, std::nullopt,
          false);
  } else {
    Reply(redeemCodeClient, request, ECommonCode::Failed, std::nullopt, true);
  }
}

void SDKAdapter_Orvi::RequestUseRedeemCodeEventHandler(const std::optional<UseRedeemCodeObject>& record) {
  SdkParamPtr request = useRedeemCodeClient;
  if (!request) return;
  // The data is tested for presence before its size, and an empty one counts as failure even when
  // the result is good.
  if (record && Succeeded(record->result) && record->data && !record->data->empty()) {
    Reply(useRedeemCodeClient, request,
          SdkRequestData(ECommonCode::Success, Json::ToJson(*record->data), record->code), true);
  } else {
    // Sends the fixed text "-3" in the third field, whatever code the record had; only the success
    // branch passes on the record's own.
    Reply(useRedeemCodeClient, request, SdkRequestData(ECommonCode::Failed, std::nullopt, std::string("-3")), true);
  }
}

void SDKAdapter_Orvi::RequestPushGameDataEventHandler(const std::optional<PushGameDataResult>& record) {
  SdkParamPtr request = pushGameDataClient;
  if (!request) return;
  if (!record) return NoRecord("GetPushGameData");
  Reply(pushGameDataClient, request, Succeeded(record->result) ? ECommonCode::Success : ECommonCode::Failed,
        std::nullopt, false);
}

void SDKAdapter_Orvi::RequestPullGameDataEventHandler(const std::optional<PullGameDataResult>& record) {
  SdkParamPtr request = pullGameDataClient;
  if (!request) return;
  if (!record) return NoRecord("GetPullGameData");
  Request_GetCloudObject cloud;
  cloud.data = record->gameData;
  cloud.ver = record->ver;
  // Data and version are attached to a Failed reply as well, so the requester has to go by the
  // code.
  Reply(pullGameDataClient, request, Succeeded(record->result) ? ECommonCode::Success : ECommonCode::Failed,
        Json::ToJson(cloud, Json::Writer::Engine), false);
}

void SDKAdapter_Orvi::RequestGetUserRecord(const std::optional<nlohmann::ordered_json>& record) {
  SdkParamPtr request = getLoginRecordClient;
  if (!request) return;
  // Find is called only when there is a record, so the one null test below covers both a missing
  // record and a missing member.
  const Json::Value* md5 = record ? Json::Find(*record, "login_md5", Json::Reader::Engine) : nullptr;
  if (!md5 || md5->is_null()) {
    EngineLog::Error("[SDK-格式化登录状态] the answer GetUserRecord has no \"login_md5\"; no reply");
    return;
  }
  std::string text = md5->is_string() ? md5->get<std::string>() : Json::Dump(*md5);
  EngineLog::Info("[SDK-格式化登录状态] userRecode: " + text);
  // Only the text of this member is sent, not the record around it.
  Reply(getLoginRecordClient, request, ECommonCode::Success, text, false);
}

}  // namespace VQ::SDK
