/*
 * Plain data holders that carry SDK answers between JSON text and typed members. The structs have
 * no parsing code: the templates in record_json.h walk the tuple from Members(), look up each name
 * and read or write through the member pointer. A text member stays unset when it is missing or
 * null, while numbers and flags start at 0 or false, so a missing number cannot be told from a
 * sent zero.
 */
#pragma once
// The publisher SDK's answers, as it writes them: member names are the JSON
// names, member order the order the adapter writes them back in.
#include <cstdint>
#include <optional>
#include <vector>

#include "sdk/records/record_json.h"

namespace VQ::SDK::SerObject {

using Json::Field;
using Json::OptText;

// The success word of every answer with a result.
inline constexpr std::string_view kSucceed = "succeed";
// An unset result counts as failure, and the comparison is exact: "Succeed" gives false.
inline bool Succeeded(const OptText& result) { return result && *result == kSucceed; }

struct LoginObject_Orvi {
  OptText result, uid, userId, third_id;
  // Must fit 32 bits: 2147483647 is read, 2147483648 throws an OverflowError.
  int32_t cur_time = 0;
  // A member left out of this tuple would compile but be neither read nor written, and reordering
  // the entries reorders the written JSON.
  static constexpr auto Members() {
    return std::tuple{Field("result", &LoginObject_Orvi::result), Field("uid", &LoginObject_Orvi::uid),
                      Field("userId", &LoginObject_Orvi::userId), Field("third_id", &LoginObject_Orvi::third_id),
                      Field("cur_time", &LoginObject_Orvi::cur_time)};
  }
};

struct BindQueryObject {
  OptText result;
  // A missing isBind reads as false, the same as an account reported as not bound.
  bool isBind = false;
  OptText uid, third_id;
  int32_t third_type = 0;
  static constexpr auto Members() {
    return std::tuple{Field("result", &BindQueryObject::result), Field("isBind", &BindQueryObject::isBind),
                      Field("uid", &BindQueryObject::uid), Field("third_id", &BindQueryObject::third_id),
                      Field("third_type", &BindQueryObject::third_type)};
  }
};

struct BindOnObject {
  OptText result, uid, third_id;
  int32_t third_type = 0;
  static constexpr auto Members() {
    return std::tuple{Field("result", &BindOnObject::result), Field("uid", &BindOnObject::uid),
                      Field("third_id", &BindOnObject::third_id), Field("third_type", &BindOnObject::third_type)};
  }
};

// GetPaypalResult fills this with the engine reader, so types must match exactly: pay_amount has
// to be a JSON text and usd a JSON number, and swapping the two forms throws.
struct PaypalObject {
  OptText result, msg, product_id, order_id;
  OptText pay_amount;  // a decimal number written as text
  bool is_test = false;
  double usd = 0;
  static constexpr auto Members() {
    return std::tuple{Field("result", &PaypalObject::result),         Field("msg", &PaypalObject::msg),
                      Field("product_id", &PaypalObject::product_id), Field("order_id", &PaypalObject::order_id),
                      Field("pay_amount", &PaypalObject::pay_amount), Field("is_test", &PaypalObject::is_test),
                      Field("usd", &PaypalObject::usd)};
  }
};

// The stage words of a rewarded video.
inline constexpr std::string_view kAdStarted = "ad_reward_started";
inline constexpr std::string_view kAdFinished = "ad_reward_finished";
inline constexpr std::string_view kAdClosed = "ad_reward_closed";
inline constexpr std::string_view kAdClicked = "ad_reward_clicked";
inline constexpr std::string_view kAdFailed = "ad_reward_failed";

// Read by the engine reader too, so ecpm or code sent as a bare number fails the whole answer.
struct RewardAdObject {
  OptText result, ecpm, code, msg;
  static constexpr auto Members() {
    return std::tuple{Field("result", &RewardAdObject::result), Field("ecpm", &RewardAdObject::ecpm),
                      Field("code", &RewardAdObject::code), Field("msg", &RewardAdObject::msg)};
  }
};

// A missing switch leaves open at 0, which is not open.
struct RedeemCodeObject {
  OptText result;
  int32_t open = 0;  // 1: the switch is open
  static constexpr auto Members() {
    return std::tuple{Field("result", &RedeemCodeObject::result), Field("open", &RedeemCodeObject::open)};
  }
};

// Has no result member, so an answer of {} converts and gives two zeros. The general reader takes
// 1, 1.0 or "1" here but refuses true.
struct GmToolObject {
  int32_t open = 0;
  int32_t isLoginEnabled = 0;
  static constexpr auto Members() {
    return std::tuple{Field("open", &GmToolObject::open), Field("isLoginEnabled", &GmToolObject::isLoginEnabled)};
  }
};

struct PullProductObject {
  OptText result;
  // Null or missing leaves this unset, while {} gives an empty list. The general reader turns a
  // value 4.99 into "4.99" and a null value into an empty text.
  std::optional<Json::TextMap> productInfo;  // arrival order kept
  OptText currencyCode;
  static constexpr auto Members() {
    return std::tuple{Field("result", &PullProductObject::result), Field("productInfo", &PullProductObject::productInfo),
                      Field("currencyCode", &PullProductObject::currencyCode)};
  }
};

// Arrives as an element of a list; one element that is null or not an object fails the entire
// list.
struct QueryOrderData {
  OptText product_id, order_id;
  static constexpr auto Members() {
    return std::tuple{Field("product_id", &QueryOrderData::product_id), Field("order_id", &QueryOrderData::order_id)};
  }
};

// Both members are texts, so under the general reader a num of 5 becomes "5" and would be written
// back with quotes.
struct UseRedeemCodeData {
  OptText id, num;
  static constexpr auto Members() {
    return std::tuple{Field("id", &UseRedeemCodeData::id), Field("num", &UseRedeemCodeData::num)};
  }
};

struct UseRedeemCodeObject {
  OptText result, code, msg;
  // Unset and empty differ: null or a missing member gives no list, [] gives a list without
  // entries.
  std::optional<std::vector<UseRedeemCodeData>> data;
  static constexpr auto Members() {
    return std::tuple{Field("result", &UseRedeemCodeObject::result), Field("code", &UseRedeemCodeObject::code),
                      Field("msg", &UseRedeemCodeObject::msg), Field("data", &UseRedeemCodeObject::data)};
  }
};

struct PushGameDataResult {
  OptText result;
  int32_t last_time = 0;
  static constexpr auto Members() {
    return std::tuple{Field("result", &PushGameDataResult::result), Field("last_time", &PushGameDataResult::last_time)};
  }
};

struct PullGameDataResult {
  // gameData has to arrive as a JSON text: a nested object or array is refused by both readers.
  OptText result, gameData, ver;
  int32_t last_time = 0;
  static constexpr auto Members() {
    return std::tuple{Field("result", &PullGameDataResult::result), Field("gameData", &PullGameDataResult::gameData),
                      Field("ver", &PullGameDataResult::ver), Field("last_time", &PullGameDataResult::last_time)};
  }
};

// For is_pay the general reader also accepts 1 or "true"; the engine reader takes a JSON boolean
// alone.
struct GetLoginRecord {
  OptText result, login_md5;
  bool is_pay = false;
  static constexpr auto Members() {
    return std::tuple{Field("result", &GetLoginRecord::result), Field("login_md5", &GetLoginRecord::login_md5),
                      Field("is_pay", &GetLoginRecord::is_pay)};
  }
};

// With login_md5 unset, the general writer gives {"login_md5":null,"is_pay":false} and the engine
// writer puts "" in place of null.
struct SetLoginRecord {
  OptText login_md5;
  bool is_pay = false;
  static constexpr auto Members() {
    return std::tuple{Field("login_md5", &SetLoginRecord::login_md5), Field("is_pay", &SetLoginRecord::is_pay)};
  }
};

}  // namespace VQ::SDK::SerObject
