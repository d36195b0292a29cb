/*
 * Runs HTTP requests as engine routines and hands each outcome to one of two callbacks. The Start
 * methods only launch routines. The plain GET has its own routine, while the four JSON kinds build
 * a plan holding the URL, the starting verb and a prepare step, then share one routine. That
 * routine prepares, sends, waits and reports, in that order, so a preparation error ends it before
 * any traffic. The requests share no state except the answer size limit, which each routine reads
 * as it sets up its request.
 */
#include "boot/web_request_mgr.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/engine_log.h"
#include "platform/net/http_request.h"
#include "runtime/text/utf.h"

namespace {

using Dictionary = WebRequestMgr::Dictionary;

// Header text shorter than this (in UTF-16 units) is ignored without being read.
constexpr size_t kMinHeaderTextLength = 6;
constexpr const char* kJsonContentType = "application/json";

// Thrown while a request is being prepared: the routine stops before anything
// is sent and neither callback runs.
class RequestSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text form of a JSON member value used as a header value.
std::string HeaderValueText(const nlohmann::ordered_json& v) {
  // Strings are taken raw because dump() would put quotes around them. A number or nested value
  // becomes its JSON text, so 12 gives 12 and {"a": 1} gives {"a":1}. A null member still sets its
  // header, with an empty value.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_null()) return "";
  return v.dump();
}

// Turns a refused header into an exception, so one bad entry stops the whole request instead of
// going out with that header absent.
void SetHeaderOrFail(net::HttpRequest& request, const std::string& name, const std::string& value) {
  std::string why;
  if (!request.SetHeader(name, value, &why))
    throw RequestSetupError("bad request header \"" + name + "\": " + why);
}

void ApplyHeaderText(net::HttpRequest& request, const std::optional<std::string>& headerText) {
  // The length test comes before parsing, so short placeholders count as no headers: "{}" has 2
  // units and "null" has 4. Without it, "null" would fail the object test below and stop the
  // request. The shortest text that gets parsed has exactly 6 units, such as {"":1}.
  if (!headerText || text::Utf16Length(*headerText) < kMinHeaderTextLength) return;
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(*headerText);
  } catch (const nlohmann::json::parse_error& e) {
    throw RequestSetupError(std::string("header text is not JSON: ") + e.what());
  }
  if (!doc.is_object()) throw RequestSetupError("header text is not a JSON object");
  for (auto it = doc.begin(); it != doc.end(); ++it) SetHeaderOrFail(request, it.key(), HeaderValueText(it.value()));
}

void ApplyHeaderDictionary(net::HttpRequest& request, const std::optional<Dictionary>& header) {
  if (!header) return;
  for (const auto& [name, value] : *header) SetHeaderOrFail(request, name, value);
}

// A null or empty dictionary sets no upload text at all, not "{}". Each value is written as a JSON
// string, so the pair count, 5 becomes {"count":"5"}. A repeated key keeps its first position but
// takes the last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
void ApplyBodyDictionary(net::HttpRequest& request, const std::optional<Dictionary>& body) {
  if (!body || body->empty()) return;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : *body) doc[key] = value;
  request.SetUploadText(doc.dump());
}

// How a JSON-kind request reports its outcome: only a connection error fails.
void ReportJsonOutcome(const net::HttpRequest& request, const WebRequestMgr::TextCallback& callBack,
                       const WebRequestMgr::FailCallback& onFailed) {
  // Tested before the result kind, so an oversized answer fails whatever Result() says, and its
  // partial text never reaches callBack.
  if (request.ExceededBodyLimit()) {
    engine::EngineLog::Error("web request answer refused: " + request.Error());
    if (onFailed) onFailed();
    return;
  }
  if (request.Result() == net::RequestResult::ConnectionError) {
    engine::EngineLog::Info(request.Error());
    if (onFailed) onFailed();
    return;
  }
  // The text is passed by reference and the request is disposed soon after, so a callback that
  // needs it later must copy it.
  if (callBack) callBack(request.Text());
}

// What differs between the JSON kinds. prepare runs inside the routine, after the caller's own
// arguments may be gone, so it must own whatever it captures. It may throw to call the request
// off.
struct JsonRequestPlan {
  std::string url;
  bool createdAsGet = false;  // the GET kinds switch to POST just before sending
  std::function<void(net::HttpRequest&)> prepare;
};

// The shared body of the four JSON kinds. Disposal happens in every branch,
// also when a callback throws (the request is owned by this frame).
engine::Routine RunJsonRequest(JsonRequestPlan plan, WebRequestMgr::TextCallback callBack,
                               WebRequestMgr::FailCallback onFailed) {
  // The parameters of this coroutine are taken by value because they must outlive the caller
  // across the wait below; references could dangle.
  auto request = std::make_shared<net::HttpRequest>(plan.url, plan.createdAsGet ? "GET" : "POST");
  request->SetBodyLimit(WebRequestMgr::MaxAnswerBytes);
  struct Disposer {
    std::shared_ptr<net::HttpRequest> r;
    ~Disposer() { r->Dispose(); }
  } disposer{request};
  try {
    // Only preparation is guarded. An exception from a callback further down is not caught here
    // and leaves the routine body.
    plan.prepare(*request);
  } catch (const std::exception& e) {
    engine::EngineLog::Error(std::string("web request not sent: ") + e.what());
    co_return;
  }
  // Set after prepare, so it is applied later than any Content-Type among the caller's headers.
  SetHeaderOrFail(*request, "Content-Type", kJsonContentType);
  if (plan.createdAsGet) request->SetMethod("POST");
  request->Send();
  co_await request;
  ReportJsonOutcome(*request, callBack, onFailed);
}

// The body text is uploaded as given, without a check that it is JSON. An empty string is
// accepted; only a null body stops the request, and it does so before the header text is looked
// at.
JsonRequestPlan TextPlan(std::string url, bool createdAsGet, std::optional<std::string> body,
                         std::optional<std::string> header) {
  return {std::move(url), createdAsGet, [body = std::move(body), header = std::move(header)](net::HttpRequest& r) {
            if (!body) throw RequestSetupError("the body text is null");
            r.SetUploadText(*body);
            ApplyHeaderText(r, header);
          }};
}

JsonRequestPlan DictionaryPlan(std::string url, bool createdAsGet, std::optional<Dictionary> header,
                               std::optional<Dictionary> body) {
  // Unlike the text form, a null body is allowed here, and the request then goes out without
  // upload text.
  return {std::move(url), createdAsGet, [header = std::move(header), body = std::move(body)](net::HttpRequest& r) {
            ApplyBodyDictionary(r, body);
            ApplyHeaderDictionary(r, header);
          }};
}

}  // namespace

void WebRequestMgr::StartHttpRequest(std::string url, TextCallback onReturn, FailCallback onFailed) {
  StartRoutine(HttpRequest(std::move(url), std::move(onReturn), std::move(onFailed)));
}

void WebRequestMgr::StartPostRequest(std::string url, std::optional<std::string> jsonParam,
                                     std::optional<std::string> postJsonHeader, TextCallback onReturn,
                                     FailCallback onFailed) {
  StartRoutine(QuorvWebRequestPost(std::move(url), std::move(jsonParam), std::move(postJsonHeader),
                                   std::move(onReturn), std::move(onFailed)));
}

// The dictionary forms take the header before the body, while the text forms take the body first.
// Both arguments have the same type, so swapping them still compiles.
void WebRequestMgr::StartPostRequest2(std::string url, std::optional<Dictionary> header,
                                      std::optional<Dictionary> body, TextCallback callBack, FailCallback onFailed) {
  StartRoutine(QuorvWebRequestPos2(std::move(url), std::move(header), std::move(body), std::move(callBack),
                                   std::move(onFailed)));
}

void WebRequestMgr::StartGetRequest(std::string url, std::optional<std::string> jsonParam,
                                    std::optional<std::string> postJsonHeader, TextCallback onReturn,
                                    FailCallback onFailed) {
  StartRoutine(QuorvWebRequestGet(std::move(url), std::move(jsonParam), std::move(postJsonHeader),
                                  std::move(onReturn), std::move(onFailed)));
}

void WebRequestMgr::StartGetRequest2(std::string url, std::optional<Dictionary> header,
                                     std::optional<Dictionary> body, TextCallback callBack, FailCallback onFailed) {
  StartRoutine(QuorvWebRequestGet2(std::move(url), std::move(header), std::move(body), std::move(callBack),
                                   std::move(onFailed)));
}

engine::Routine WebRequestMgr::HttpRequest(std::string url, TextCallback onReturn, FailCallback onFailed) {
  auto request = std::make_shared<net::HttpRequest>(std::move(url), "GET");
  request->SetBodyLimit(MaxAnswerBytes);
  // Disposal sits in a destructor so that it also happens when a callback throws or the routine is
  // destroyed while waiting.
  struct Disposer {
    std::shared_ptr<net::HttpRequest> r;
    ~Disposer() { r->Dispose(); }
  } disposer{request};
  request->Send();
  co_await request;
  auto result = request->Result();
  // The size limit is asked for separately from the result kind. An HTTP error such as 404 goes to
  // onFailed here, whereas the JSON kinds would pass its body to their success callback.
  if (result == net::RequestResult::ProtocolError || result == net::RequestResult::ConnectionError ||
      request->ExceededBodyLimit()) {
    engine::EngineLog::Error("res url err = " + request->Error());
    if (onFailed) onFailed();
  } else if (onReturn) {
    onReturn(request->Text());
  }
}

engine::Routine WebRequestMgr::QuorvWebRequestPost(std::string url, std::optional<std::string> postJsonBody,
                                                   std::optional<std::string> postJsonHeader, TextCallback callBack,
                                                   FailCallback onFailed) {
  // Not a coroutine itself: it builds the plan at once and returns the shared routine. The flag is
  // false because the request is a POST from the start.
  return RunJsonRequest(TextPlan(std::move(url), false, std::move(postJsonBody), std::move(postJsonHeader)),
                        std::move(callBack), std::move(onFailed));
}

engine::Routine WebRequestMgr::QuorvWebRequestGet(std::string url, std::optional<std::string> getJsonBody,
                                                  std::optional<std::string> getJsonHeader, TextCallback callBack,
                                                  FailCallback onFailed) {
  return RunJsonRequest(TextPlan(std::move(url), true, std::move(getJsonBody), std::move(getJsonHeader)),
                        std::move(callBack), std::move(onFailed));
}

engine::Routine WebRequestMgr::QuorvWebRequestPos2(std::string url, std::optional<Dictionary> header,
                                                   std::optional<Dictionary> body, TextCallback callBack,
                                                   FailCallback onFailed) {
  return RunJsonRequest(DictionaryPlan(std::move(url), false, std::move(header), std::move(body)),
                        std::move(callBack), std::move(onFailed));
}

engine::Routine WebRequestMgr::QuorvWebRequestGet2(std::string url, std::optional<Dictionary> header,
                                                   std::optional<Dictionary> body, TextCallback callBack,
                                                   FailCallback onFailed) {
  return RunJsonRequest(DictionaryPlan(std::move(url), true, std::move(header), std::move(body)),
                        std::move(callBack), std::move(onFailed));
}
