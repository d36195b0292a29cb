#pragma once
// The host's HTTP client for plain requests. Each request runs as a
// frame-stepped routine on the manager's component and reports by callback:
// the answer body as text, or a failure.
//
// A plain GET (HttpRequest) fails on connection and HTTP errors. The four JSON
// kinds all go out as POST with a JSON content type and fail only on
// connection errors: an HTTP error answer still reaches the success callback.
// There is no time-out of our own, no retry and no cancellation.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/routine.h"
#include "runtime/singletons/mono_singleton.h"

class WebRequestMgr : public Utils::MonoSingleton<WebRequestMgr> {
 public:
  static constexpr const char* TypeFullName() { return "WebRequestMgr"; }

  using TextCallback = std::function<void(const std::string&)>;
  using FailCallback = std::function<void()>;
  // A dictionary in its enumeration order; absent means null.
  using Dictionary = std::vector<std::pair<std::string, std::string>>;

  // The longest answer any request of this service takes into memory; past
  // it the request fails (the failure callback runs) with the reason logged.
  static inline std::uint64_t MaxAnswerBytes = 16 * 1024 * 1024;

  void StartHttpRequest(std::string url, TextCallback onReturn, FailCallback onFailed);
  void StartPostRequest(std::string url, std::optional<std::string> jsonParam,
                        std::optional<std::string> postJsonHeader, TextCallback onReturn, FailCallback onFailed);
  void StartPostRequest2(std::string url, std::optional<Dictionary> header, std::optional<Dictionary> body,
                         TextCallback callBack, FailCallback onFailed);
  void StartGetRequest(std::string url, std::optional<std::string> jsonParam,
                       std::optional<std::string> postJsonHeader, TextCallback onReturn, FailCallback onFailed);
  void StartGetRequest2(std::string url, std::optional<Dictionary> header, std::optional<Dictionary> body,
                        TextCallback callBack, FailCallback onFailed);

  engine::Routine HttpRequest(std::string url, TextCallback onReturn, FailCallback onFailed);
  static engine::Routine QuorvWebRequestPost(std::string url, std::optional<std::string> postJsonBody,
                                             std::optional<std::string> postJsonHeader, TextCallback callBack,
                                             FailCallback onFailed);
  static engine::Routine QuorvWebRequestGet(std::string url, std::optional<std::string> getJsonBody,
                                            std::optional<std::string> getJsonHeader, TextCallback callBack,
                                            FailCallback onFailed);
  static engine::Routine QuorvWebRequestPos2(std::string url, std::optional<Dictionary> header,
                                             std::optional<Dictionary> body, TextCallback callBack,
                                             FailCallback onFailed);
  static engine::Routine QuorvWebRequestGet2(std::string url, std::optional<Dictionary> header,
                                             std::optional<Dictionary> body, TextCallback callBack,
                                             FailCallback onFailed);
};
