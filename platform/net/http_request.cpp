/*
 * Runs one web request from its settings to a final result, over the network through libcurl or
 * from a local file. Send freezes the settings and starts a Transfer, which attaches itself to
 * HttpService; later calls to Step or Finished move it on. Body pieces from both routes pass the
 * size limit, the sink and then the observer. A Transfer that ends by itself goes through its
 * Finish, which releases resources before it hands the body and result to the request. Abort ends
 * a running request from outside, and the first result recorded is the one that stays.
 */
#include "platform/net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/engine/log_quote.h"
#include "platform/net/download_sink.h"
#include "platform/net/header_rules.h"
#include "platform/net/http_service.h"
#include "platform/net/local_file_url.h"

namespace net {

namespace {

// Bytes read from a local file per poll, so a large file never stalls a frame.
constexpr std::size_t kLocalChunkBytes = 4 * 1024 * 1024;
constexpr long kMaxRedirects = 32;
constexpr long kFileReceiveBuffer = 512 * 1024;  // libcurl's largest receive buffer
// Set for the first URL and for redirects, so an answer cannot redirect the transfer to another
// scheme such as file.
constexpr const char* kNetworkProtocols = "http,https";

std::string BodyLimitError(std::uint64_t limit) {
  return "the answer is longer than its limit of " + std::to_string(limit) + " bytes";
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The path as given, or its %-decoded form when only that one exists.
std::string ResolveLocalPath(const std::string& path) {
  // The error_code overloads of exists report trouble here instead of throwing.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) || path.find('%') == std::string::npos) return path;
  std::string decoded = PercentDecoded(path);
  return std::filesystem::exists(decoded, ec) ? decoded : path;
}

}  // namespace

const char* RequestResultName(RequestResult result) {
  switch (result) {
    case RequestResult::InProgress: return "InProgress";
    case RequestResult::Success: return "Success";
    case RequestResult::ConnectionError: return "ConnectionError";
    case RequestResult::ProtocolError: return "ProtocolError";
    case RequestResult::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

// Drives one sent request: through libcurl, from a local file, or straight to
// a failure found while starting it.
class HttpRequest::Transfer final : public detail::Transfer {
 public:
  // An empty first character lets Finished tell whether libcurl wrote a message of its own.
  explicit Transfer(HttpRequest& owner) : owner_(owner) { errorText_[0] = '\0'; }
  ~Transfer() override { Stop(); }

  // Runs inside Send. The URL picks the route: an empty one fails, a local one is read in steps,
  // and the rest go to libcurl. On the network route the sink opens only after the setup worked,
  // so a failed setup does not truncate an existing download file.
  void Start() {
    // Must come before StartNetwork, which asks the sink whether it writes to a file.
    sink_.SetFile(owner_.downloadFile_);
    if (owner_.url_.empty()) return FailLater(RequestResult::ConnectionError, "no URL given");
    if (auto path = LocalPathFromUrl(owner_.url_)) {
      localPath_ = std::move(*path);
      return AttachStepped();
    }
    // StartNetwork has already queued its own failure when it returns false.
    if (!StartNetwork()) return;
    if (!sink_.Open()) return FailLater(RequestResult::DataProcessingError, sink_.Error());
    if (!HttpService::Attach(this, easy_)) return FailLater(RequestResult::ConnectionError, "cannot start the transfer");
    attached_ = true;
  }

  void Step() override {
    if (failure_) {
      // Taken out of the member before Finish, so the failure is reported once.
      auto [result, text] = std::move(*failure_);
      failure_.reset();
      return Finish(result, 0, std::move(text));
    }
    if (localPath_) StepLocalFile();
  }

  void Finished(int curlCode) override {
    const auto code = static_cast<CURLcode>(curlCode);
    // Stays 0 when no answer arrived, for instance when the connection failed.
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) return FinishAnswer(status);
    // libcurl gives the same write error for each piece that OnBody refuses; overLimit_ and
    // sinkFailed_ tell the two causes apart.
    if (code == CURLE_WRITE_ERROR && overLimit_) {
      owner_.exceededLimit_ = true;
      return Finish(RequestResult::DataProcessingError, status, BodyLimitError(owner_.bodyLimit_));
    }
    if ((code == CURLE_WRITE_ERROR && sinkFailed_) || code == CURLE_BAD_CONTENT_ENCODING) {
      return Finish(RequestResult::DataProcessingError, status, sinkFailed_ ? sink_.Error() : curl_easy_strerror(code));
    }
    Finish(RequestResult::ConnectionError, status, errorText_[0] ? errorText_ : curl_easy_strerror(code));
  }

  // Leaves the service and frees libcurl's and the file's resources.
  void Stop() {
    // The service lets go first, while easy_ still exists. Each resource is cleared once released,
    // so Stop can run again, as it does when the destructor follows Finish.
    if (attached_) {
      HttpService::Detach(this);
      attached_ = false;
    }
    if (easy_) {
      curl_easy_cleanup(easy_);
      easy_ = nullptr;
    }
    if (headers_) {
      // Freed after the handle, because libcurl uses the list without copying it.
      curl_slist_free_all(headers_);
      headers_ = nullptr;
    }
    if (in_) {
      std::fclose(in_);
      in_ = nullptr;
    }
  }

  // Records no result; Abort does that once this returns.
  void Abandon() {
    Stop();
    sink_.Discard();
  }

  // On the network route this is libcurl's figure, -1 while the length is unknown. Without a
  // handle it is the size that OpenLocalFile stored.
  std::int64_t ExpectedBytes() const {
    if (!easy_) return owner_.expected_;
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
  }

 private:
  void AttachStepped() {
    attached_ = HttpService::Attach(this, nullptr);
  }

  // Keeps a failure found during Send for the next Step, so callers learn of it through the
  // result, as with any other failure. Stop first frees a handle that was already set up, since
  // the new attachment has none.
  void FailLater(RequestResult result, std::string text) {
    Stop();
    failure_.emplace(result, std::move(text));
    AttachStepped();
  }

  // The parameters are copies, so texts taken from the sink or errorText_ stay valid while both
  // are torn down.
  void Finish(RequestResult result, long status, std::string error) {
    Stop();
    // A ProtocolError keeps its download: the page sent with a 404 is a complete answer that the
    // caller may want to read.
    if (result == RequestResult::ConnectionError || result == RequestResult::DataProcessingError) {
      sink_.Discard();
    }
    owner_.body_ = sink_.Body();
    sink_.ReleaseBody();
    owner_.Complete(result, status, std::move(error));
  }

  void FinishAnswer(long status) {
    // Closed before the status is judged, because a late write failure may only show up here.
    if (!sink_.Close()) return Finish(RequestResult::DataProcessingError, status, sink_.Error());
    // CURLOPT_FAILONERROR is not set, so libcurl reports CURLE_OK for a 404 too, and this test
    // turns it into an error. The text is the status line, such as "HTTP/1.1 404 Not Found", when
    // one was read.
    if (status >= 400) {
      std::string text = statusLine_.empty() ? "HTTP status " + std::to_string(status) : statusLine_;
      return Finish(RequestResult::ProtocolError, status, std::move(text));
    }
    Finish(RequestResult::Success, status, "");
  }

  // --- libcurl ---

  bool StartNetwork() {
    easy_ = curl_easy_init();
    if (!easy_) {
      FailLater(RequestResult::ConnectionError, "cannot create a transfer");
      return false;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, owner_.url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kNetworkProtocols);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kNetworkProtocols);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Peers are checked, always: certificate chain and host name.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl require that the certificate matches the host name.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // Downloads to a file take the body in large pieces: one write each.
    if (sink_.ToFile()) curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kFileReceiveBuffer);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // With 0 the option is left alone and libcurl's own default applies.
    if (owner_.connectTimeout_ > 0) {
      curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(owner_.connectTimeout_));
    }
    if (owner_.stallSeconds_ > 0) {
      // With 10 seconds and 100 bytes per second, the transfer fails once its speed has stayed
      // below 100 for 10 seconds.
      curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(owner_.stallSeconds_));
      curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, owner_.stallMinBytes_);
    }
    SetMethodAndBody();
    SetRequestHeaders();
    return true;
  }

  void SetMethodAndBody() {
    const std::string& method = owner_.method_;
    // Any method with a body uses libcurl's POST machinery, and CURLOPT_CUSTOMREQUEST then changes
    // only the verb, so a PUT with data goes out as PUT. A POST without data sends an empty body.
    if (owner_.hasUpload_ || method == "POST") {
      curl_easy_setopt(easy_, CURLOPT_POST, 1L);
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(owner_.upload_.size()));
      // libcurl keeps this pointer and does not copy the bytes, so upload_ must stay untouched
      // until the transfer ends. The explicit size lets the body hold NUL bytes.
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, owner_.upload_.data());
      if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "HEAD") {
      // Tells libcurl not to wait for a body, which an answer to HEAD never carries.
      curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else if (method == "GET") {
      curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else {
      curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
  }

  void SetRequestHeaders() {
    const HeaderList& fields = owner_.requestHeaders_;
    for (const HeaderField& field : fields.Fields()) {
      // "Name:" would tell libcurl to drop the field; "Name;" sends it empty.
      AppendHeader(field.value.empty() ? field.name + ";" : field.name + ": " + field.value);
    }
    // Without this, libcurl would label the body as application/x-www-form-urlencoded.
    if (owner_.hasUpload_ && !fields.Has("Content-Type")) AppendHeader("Content-Type: application/octet-stream");
    // No 100-continue round trip before larger bodies.
    if (!fields.Has("Expect")) AppendHeader("Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  }

  void AppendHeader(const std::string& line) {
    // On failure the append returns null and leaves the old list intact, so headers_ must not be
    // overwritten then.
    if (curl_slist* grown = curl_slist_append(headers_, line.c_str())) headers_ = grown;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Tested before storing, so no byte of a piece that breaks the limit reaches the sink or the
    // observer. The refused piece still counts in downloaded_.
    if (transfer->PassesLimit(bytes)) {
      transfer->overLimit_ = true;
      transfer->owner_.downloaded_ += bytes;
      return 0;  // libcurl ends the transfer with a write error
    }
    if (!transfer->Store(std::string_view(data, bytes))) {
      transfer->sinkFailed_ = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    transfer->owner_.downloaded_ += bytes;
    return bytes;
  }

  bool PassesLimit(std::uint64_t more) const {
    const std::uint64_t limit = owner_.bodyLimit_;
    // A limit of 0 means none. With a limit of 100 and 90 bytes so far, 10 more are accepted and
    // 11 are not.
    return limit > 0 && owner_.downloaded_ + more > limit;
  }

  // Into the sink, then to the observer.
  bool Store(std::string_view piece) {
    if (!sink_.Write(piece)) return false;
    // The view points into a buffer that is reused or freed afterwards, so an observer must copy
    // what it wants to keep.
    if (owner_.bodyObserver_) owner_.bodyObserver_(piece);
    return true;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    transfer->ReadHeaderLine(TrimLineEnd(std::string_view(data, size * count)));
    // Any other count would make libcurl end the transfer.
    return size * count;
  }

  void ReadHeaderLine(std::string_view line) {
    HeaderList& fields = owner_.responseHeaders_;
    if (line.starts_with("HTTP/")) {
      // Each answer (a redirect, an interim 100) starts afresh; the last one counts.
      fields.Clear();
      statusLine_ = engine::CutForLog(line);
      return;
    }
    if (line.empty()) return;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    // Splitting at the first colon keeps later ones in the value: "Date: 10:30" gives "Date" and
    // "10:30". Add keeps repeated fields such as Set-Cookie.
    fields.Add(TrimSpaces(line.substr(0, colon)), TrimSpaces(line.substr(colon + 1)));
  }

  // --- local files ---

  void StepLocalFile() {
    // The file is opened on the first step, and OpenLocalFile has already finished the request
    // when it returns false.
    if (!in_ && !OpenLocalFile()) return;
    std::string chunk(LocalChunkBytes(), '\0');
    const size_t read = std::fread(chunk.data(), 1, chunk.size(), in_);
    if (PassesLimit(read)) {
      owner_.downloaded_ += read;
      owner_.exceededLimit_ = true;
      return Finish(RequestResult::DataProcessingError, 0, BodyLimitError(owner_.bodyLimit_));
    }
    if (read > 0) {
      if (!Store(std::string_view(chunk.data(), read))) {
        return Finish(RequestResult::DataProcessingError, 0, sink_.Error());
      }
      owner_.downloaded_ += read;
    }
    // A short read means the end or an error. Without a limit, an 8 MiB file fills two chunks, and
    // a third poll reads nothing and completes it.
    if (read == chunk.size()) return;  // more next poll
    if (std::ferror(in_)) return Finish(RequestResult::ConnectionError, 0, "cannot read the local file " + *localPath_);
    if (!sink_.Close()) return Finish(RequestResult::DataProcessingError, 0, sink_.Error());
    Finish(RequestResult::Success, 0, "");
  }

  // With a body limit, one byte past it is enough to know the file is too long.
  size_t LocalChunkBytes() const {
    const std::uint64_t limit = owner_.bodyLimit_;
    if (limit == 0) return kLocalChunkBytes;
    // With a limit of 10 and 4 bytes read, this asks for 7, and getting all 7 proves the file too
    // long. The min keeps the unsigned subtraction from wrapping.
    const std::uint64_t left = limit - std::min(limit, owner_.downloaded_) + 1;
    return static_cast<size_t>(std::min<std::uint64_t>(left, kLocalChunkBytes));
  }

  bool OpenLocalFile() {
    const std::string path = ResolveLocalPath(*localPath_);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      Finish(RequestResult::ConnectionError, 0, "local file not found: " + path);
      return false;
    }
    // Opening a directory can succeed and opening a FIFO can block, so both are turned away before
    // fopen.
    if (!std::filesystem::is_regular_file(path, ec)) {
      Finish(RequestResult::ConnectionError, 0, "not a regular file: " + path);
      return false;
    }
    in_ = std::fopen(path.c_str(), "rb");
    if (!in_) {
      Finish(RequestResult::ConnectionError, 0, "cannot open the local file " + path);
      return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // An unknown size of -1 makes DownloadProgress report 0 until the end.
    owner_.expected_ = ec ? -1 : static_cast<std::int64_t>(size);
    // Opened last, so a missing or unreadable source does not truncate an existing download file.
    if (!sink_.Open()) {
      Finish(RequestResult::DataProcessingError, 0, sink_.Error());
      return false;
    }
    return true;
  }

  HttpRequest& owner_;
  DownloadSink sink_;
  bool attached_ = false;
  std::optional<std::pair<RequestResult, std::string>> failure_;

  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  char errorText_[CURL_ERROR_SIZE];
  bool sinkFailed_ = false;
  bool overLimit_ = false;
  std::string statusLine_;

  // Set only for local URLs; its presence makes Step read the file.
  std::optional<std::string> localPath_;
  std::FILE* in_ = nullptr;
};

HttpRequest::HttpRequest() = default;

HttpRequest::HttpRequest(std::string url, std::string method) : url_(std::move(url)) { SetMethod(std::move(method)); }

HttpRequest::~HttpRequest() { Abort(); }

// Settings are fixed once sent, because the running transfer reads them in place, and libcurl
// holds a pointer into upload_.
bool HttpRequest::CanChange(const char*) const { return !sent_ && !disposed_; }

bool HttpRequest::SetUrl(std::string url) {
  if (!CanChange("URL")) return false;
  url_ = std::move(url);
  return true;
}

bool HttpRequest::SetMethod(std::string method) {
  // The method goes into the request line, so the token test keeps spaces and line breaks out of
  // it.
  if (!CanChange("method") || !IsHttpToken(method)) return false;
  method_ = std::move(method);
  return true;
}

bool HttpRequest::SetUploadData(std::vector<std::uint8_t> bytes) {
  if (!CanChange("body")) return false;
  upload_.assign(bytes.begin(), bytes.end());
  // Kept apart from the bytes, so an empty body still counts as an upload.
  hasUpload_ = true;
  return true;
}

bool HttpRequest::SetUploadText(std::string_view text) {
  if (!CanChange("body")) return false;
  upload_.assign(text);
  hasUpload_ = true;
  return true;
}

bool HttpRequest::ClearUpload() {
  if (!CanChange("body")) return false;
  upload_.clear();
  hasUpload_ = false;
  return true;
}

bool HttpRequest::SetHeader(std::string_view name, std::string_view value, std::string* whyRefused) {
  if (!CanChange("header")) {
    if (whyRefused) *whyRefused = "the request was already sent";
    return false;
  }
  if (auto refusal = HeaderRefusal(name, value)) {
    if (whyRefused) *whyRefused = std::move(*refusal);
    return false;
  }
  requestHeaders_.Set(name, value);
  return true;
}

bool HttpRequest::SetDownloadFile(std::string path) {
  if (!CanChange("download file")) return false;
  downloadFile_ = std::move(path);
  return true;
}

bool HttpRequest::SetBodyObserver(std::function<void(std::string_view)> observer) {
  if (!CanChange("body observer")) return false;
  bodyObserver_ = std::move(observer);
  return true;
}

bool HttpRequest::SetConnectTimeout(int seconds) {
  if (!CanChange("connect timeout")) return false;
  connectTimeout_ = seconds > 0 ? seconds : 0;
  return true;
}

bool HttpRequest::SetStallLimit(int seconds, long minBytesPerSecond) {
  if (!CanChange("stall limit")) return false;
  stallSeconds_ = seconds > 0 ? seconds : 0;
  // A minimum of 0 would never trigger, since no speed lies below it.
  stallMinBytes_ = minBytesPerSecond > 0 ? minBytesPerSecond : 1;
  return true;
}

bool HttpRequest::SetBodyLimit(std::uint64_t bytes) {
  if (!CanChange("body limit")) return false;
  bodyLimit_ = bytes;
  return true;
}

// A request can be sent once. True means that it was started, not that it worked: even a missing
// URL shows up later, in the result.
bool HttpRequest::Send() {
  if (sent_ || disposed_) return false;
  sent_ = true;
  transfer_ = std::make_unique<Transfer>(*this);
  transfer_->Start();
  return true;
}

std::span<const std::uint8_t> HttpRequest::Bytes() const {
  // Views body_ without copying, so the span ends with Dispose. It is empty until the request
  // finishes, and for downloads to a file.
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

const std::string& HttpRequest::Text() const { return body_; }

float HttpRequest::DownloadProgress() const {
  // Done counts as 1 after a failure too.
  if (IsDone()) return 1.0f;
  const std::int64_t expected = transfer_ ? transfer_->ExpectedBytes() : -1;
  if (expected <= 0) return 0.0f;
  const double ratio = static_cast<double>(downloaded_) / static_cast<double>(expected);
  // Capped because a local file can grow after its size was taken. Otherwise 50 of 200 bytes gives
  // 0.25.
  return static_cast<float>(ratio > 1.0 ? 1.0 : ratio);
}

void HttpRequest::Complete(RequestResult result, long code, std::string error) {
  // The first result wins; a later call changes nothing.
  if (IsDone()) return;
  result_ = result;
  responseCode_ = code;
  error_ = std::move(error);
}

void HttpRequest::Abort() {
  if (!sent_ || IsDone()) return;
  if (transfer_) transfer_->Abandon();
  Complete(RequestResult::ConnectionError, 0, "request aborted");
}

void HttpRequest::Dispose() {
  Abort();
  // Destroyed before upload_ is freed below, because the libcurl handle may still point into it.
  transfer_.reset();
  disposed_ = true;
  // Swapping with an empty string gives the memory back, which clear() need not do.
  std::string().swap(body_);
  std::string().swap(upload_);
  responseHeaders_.Clear();
  requestHeaders_.Clear();
}

}  // namespace net
