#pragma once
// The request and reply records of the SDK request bus. A request travels by
// shared reference: a handler that answers later keeps the very request it was
// given and calls its onResult when the answer arrives.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/sdk_enums.h"

namespace VQ::SDK {

// A text that may be null; records and replies tell null from "".
using OptText = std::optional<std::string>;

class SdkRequestData {
 public:
  SdkRequestData() = default;
  SdkRequestData(int code, OptText json, OptText err = std::nullopt)
      : statusCode(code), jsonData(std::move(json)), errMsg(std::move(err)) {}

  int statusCode = 0;
  OptText jsonData;  // JSON or raw text
  OptText errMsg;    // only the redeem-code reply fills it

  bool operator==(const SdkRequestData&) const = default;
};

class SdkParamBase {
 public:
  SdkParamBase() = default;
  virtual ~SdkParamBase() = default;

  ESdkType sdkType = ESdkType::Auto;
  OptText data;  // the payload: as a rule the JSON of a request record
};

class SdkParam : public SdkParamBase {
 public:
  using ResultCallback = std::function<void(const SdkRequestData&)>;

  SdkParam() = default;
  SdkParam(OptText payload, ResultCallback callback) : onResult(std::move(callback)) { data = std::move(payload); }

  ResultCallback onResult;  // may be unset
};

using SdkParamPtr = std::shared_ptr<SdkParam>;

inline SdkParamPtr MakeSdkParam(OptText data = std::nullopt, SdkParam::ResultCallback onResult = {}) {
  return std::make_shared<SdkParam>(std::move(data), std::move(onResult));
}

}  // namespace VQ::SDK
