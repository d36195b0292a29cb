/*
 * Plain value records, most with a static Members() that returns a tuple pairing each JSON key
 * with a member pointer. Json::ToJson and its reading counterpart work from that tuple, so a
 * record carries no parsing code of its own. OptText fields keep null apart from "", while numbers
 * and bools start from the defaults given here. A field added to a struct but not to its tuple
 * still compiles but stays out of the JSON. The last group has no Members(), so this mapping does
 * not cover those structs.
 */
#pragma once
// The records whose JSON travels in a request's data and a reply's jsonData.
// Member order is the order of their JSON.
#include <cstdint>
#include <string>

#include "sdk/records/record_json.h"

namespace VQ::SDK {

using Json::Field;
using Json::OptText;

// --- Read by the adapter from a request's data ---

struct Send_OrviLogin {
  // A plain integer, so a record left at its default looks the same as one given an explicit 0.
  int32_t loginOption = 0;
  static constexpr auto Members() { return std::tuple{Field("loginOption", &Send_OrviLogin::loginOption)}; }
};

// Also the fake login's payload: the account in eventName, the password in eventData.
struct Send_EventTrack {
  OptText eventName;
  OptText eventData;
  static constexpr auto Members() {
    return std::tuple{Field("eventName", &Send_EventTrack::eventName), Field("eventData", &Send_EventTrack::eventData)};
  }
};

// The price is text here, whereas Request_Paypal carries its amounts as doubles, so copying one to
// the other needs a conversion.
struct Send_Paypal {
  int32_t payprice_id = 0;
  int32_t way = 0;
  OptText product_id;
  OptText product_name;
  OptText product_price;
  // The quoted keys are independent of the C++ names: renaming a member leaves the JSON alone,
  // while editing a string changes what the other side must send.
  static constexpr auto Members() {
    return std::tuple{Field("payprice_id", &Send_Paypal::payprice_id), Field("way", &Send_Paypal::way),
                      Field("product_id", &Send_Paypal::product_id), Field("product_name", &Send_Paypal::product_name),
                      Field("product_price", &Send_Paypal::product_price)};
  }
};

struct Send_WechatCastOrder {
  OptText orderid;
  static constexpr auto Members() { return std::tuple{Field("orderid", &Send_WechatCastOrder::orderid)}; }
};

// `data` is the redeem code.
struct Send_UseReedomCode {
  OptText data;
  static constexpr auto Members() { return std::tuple{Field("data", &Send_UseReedomCode::data)}; }
};

// `content` is the URL of a web jump.
struct Request_Common_OneString {
  OptText content;
  static constexpr auto Members() { return std::tuple{Field("content", &Request_Common_OneString::content)}; }
};

// --- Written by the adapter into a reply ---

struct Request_PrivacyDialogData {
  // The mixed capitals are part of the JSON keys, so evening them out would change the reply.
  // SdkAdapterBase::ShowPrivacyDialog sets only the first two fields; the other two go out as
  // false.
  bool IsShowDialog = false;
  bool IsCloseRepairButton = false;
  bool isCloseLoadingPanel = false;
  bool isShowRealNameCheck = false;
  static constexpr auto Members() {
    return std::tuple{Field("IsShowDialog", &Request_PrivacyDialogData::IsShowDialog),
                      Field("IsCloseRepairButton", &Request_PrivacyDialogData::IsCloseRepairButton),
                      Field("isCloseLoadingPanel", &Request_PrivacyDialogData::isCloseLoadingPanel),
                      Field("isShowRealNameCheck", &Request_PrivacyDialogData::isShowRealNameCheck)};
  }
};

struct Request_Paypal {
  OptText result;
  OptText msg;
  OptText name;
  OptText pay_type;
  OptText product_id;
  double price = 0;
  OptText order_id;
  double pay_amount = 0;
  // Two separate flags: the record itself does not stop both from being true or both false.
  bool is_real_pay = false;
  bool is_test = false;
  static constexpr auto Members() {
    return std::tuple{Field("result", &Request_Paypal::result),       Field("msg", &Request_Paypal::msg),
                      Field("name", &Request_Paypal::name),           Field("pay_type", &Request_Paypal::pay_type),
                      Field("product_id", &Request_Paypal::product_id), Field("price", &Request_Paypal::price),
                      Field("order_id", &Request_Paypal::order_id),   Field("pay_amount", &Request_Paypal::pay_amount),
                      Field("is_real_pay", &Request_Paypal::is_real_pay), Field("is_test", &Request_Paypal::is_test)};
  }
};

struct Request_GetCloudObject {
  OptText data;
  OptText ver;
  static constexpr auto Members() {
    return std::tuple{Field("data", &Request_GetCloudObject::data), Field("ver", &Request_GetCloudObject::ver)};
  }
};

struct Request_AdVideo {
  OptText ecpm;
  static constexpr auto Members() { return std::tuple{Field("ecpm", &Request_AdVideo::ecpm)}; }
};

// --- Script-constructible records no host code reads ---

struct SDKData {
  // These are plain strings, so they start as "" and cannot be null, unlike the OptText records
  // around them.
  std::string appid, version, uid, token, openId;
};

struct Send_InitData {
  OptText channelAppid, orviAppid, package, version, adID, trackID, trackServer, payID;
};

struct Send_SaveCloudObject {
  OptText data, ver;
};

struct Request_GetTimeStamp {
  OptText timeStamp;
};

struct Request_MapData_StringString {
  Json::TextMap mapData;
};

// The defaults describe a refusal: a result nobody filled in reads as not passed, "risky" and
// -100.
struct Request_WordFilterResult {
  bool bPass = false;
  std::string suggest = "risky";
  int32_t lable = -100;  // spelled so
};

struct MidasPayRequestParam {
  OptText currencyType, mode, offerId, outTradeNo;
  // A float holds whole numbers exactly only up to 16777216.
  float buyQuantity = 0;
  int32_t env = 0;
  OptText platform, zoneId;
};

struct OpenCustomerServiceConversationParam {
  // Starts true, unlike the other bools in these records, so hiding the card takes an explicit
  // false.
  bool showMessageCard = true;
  std::string sessionFrom, sendMessageTitle, sendMessagePath, sendMessageImg;
};

}  // namespace VQ::SDK
