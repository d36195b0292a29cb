#pragma once
// One web request: set it up, Send(), then watch IsDone() across frames while
// HttpService::Poll() advances it. Main thread only.
//
// Network URLs go through libcurl with http and https only (redirects too),
// certificate and host-name checks always on. "file://", "jar:file://" and
// absolute paths read a local file. Every outcome, failures found at Send()
// included, is reported by a later Poll(), never inside Send().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/header_list.h"
#include "platform/net/request_result.h"

namespace net {

class HttpRequest {
 public:
  HttpRequest();
  explicit HttpRequest(std::string url, std::string method = "GET");
  // Aborts a request still in flight.
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Set-up; each returns false (and changes nothing) once the request was sent.
  bool SetUrl(std::string url);
  // Any HTTP token ("GET", "POST", "PUT", ...); false for anything else.
  bool SetMethod(std::string method);
  // Raw bytes sent as the request body. Without a Content-Type header the body
  // goes out as application/octet-stream.
  bool SetUploadData(std::vector<std::uint8_t> bytes);
  bool SetUploadText(std::string_view text);
  bool ClearUpload();
  // A later value for the same name (any case) replaces the earlier one in its
  // place. Refused (false, nothing stored) when the field is not safe to send;
  // `whyRefused` then receives the reason for the caller's log.
  bool SetHeader(std::string_view name, std::string_view value, std::string* whyRefused = nullptr);
  // Writes the answer body to this file instead of memory. A failure to write
  // it is a DataProcessingError; the partial file is removed.
  bool SetDownloadFile(std::string path);
  // Called with each piece of the answer body once it is stored (in memory or
  // in the download file), in order; for a check that needs no second read.
  bool SetBodyObserver(std::function<void(std::string_view)> observer);
  // Seconds allowed for connecting; 0 keeps libcurl's default.
  bool SetConnectTimeout(int seconds);
  // Fails with ConnectionError when fewer than `minBytesPerSecond` arrive for
  // `seconds` in a row (a stall, not a limit on the total time); 0 turns it off.
  bool SetStallLimit(int seconds, long minBytesPerSecond = 1);
  // Fails with DataProcessingError once the body grows past this many bytes,
  // so a hostile or broken server cannot fill memory or the disk; 0 turns it
  // off. At most one more network buffer is received before the request ends.
  bool SetBodyLimit(std::uint64_t bytes);
  // Whether the request ended because its body passed the limit.
  bool ExceededBodyLimit() const { return exceededLimit_; }

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }
  const HeaderList& RequestHeaders() const { return requestHeaders_; }
  bool HasUpload() const { return hasUpload_; }

  // Starts the request. False when it was sent before or disposed.
  bool Send();
  bool IsSent() const { return sent_; }

  bool IsDone() const { return result_ != RequestResult::InProgress; }
  RequestResult Result() const { return result_; }
  // The final HTTP status, 0 for local files and when no answer came.
  long ResponseCode() const { return responseCode_; }
  // Empty on success.
  const std::string& Error() const { return error_; }

  // The answer body kept in memory (empty when it went to a file).
  std::span<const std::uint8_t> Bytes() const;
  const std::string& Text() const;
  // The header fields of the final answer (not of redirects or interim answers).
  const HeaderList& ResponseHeaders() const { return responseHeaders_; }

  // Body bytes received, a refused piece past the body limit included.
  std::uint64_t DownloadedBytes() const { return downloaded_; }
  // 0..1 by the announced length while running (0 when unknown); 1 once done.
  float DownloadProgress() const;

  // Stops a request in flight: it ends as a ConnectionError "request aborted".
  void Abort();
  // Aborts, then frees the body and headers. The request cannot be sent again.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  class Transfer;
  friend class Transfer;

  bool CanChange(const char* what) const;
  void Complete(RequestResult result, long code, std::string error);

  std::string url_;
  std::string method_ = "GET";
  std::string upload_;
  bool hasUpload_ = false;
  HeaderList requestHeaders_;
  std::string downloadFile_;
  std::function<void(std::string_view)> bodyObserver_;
  int connectTimeout_ = 0;
  int stallSeconds_ = 0;
  long stallMinBytes_ = 1;
  std::uint64_t bodyLimit_ = 0;
  bool exceededLimit_ = false;

  bool sent_ = false;
  bool disposed_ = false;
  RequestResult result_ = RequestResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string body_;
  HeaderList responseHeaders_;
  std::uint64_t downloaded_ = 0;
  std::int64_t expected_ = -1;

  std::unique_ptr<Transfer> transfer_;
};

}  // namespace net
