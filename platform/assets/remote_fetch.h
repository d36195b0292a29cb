#pragma once
// One small remote file fetched into memory with a limit on the whole wait,
// measured on the frame clock and on the wall clock (whichever runs out first,
// so forced waits end too). Internal.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/http_request.h"

namespace assets::detail {

class RemoteFetch {
 public:
  // limitBytes: the longest answer taken (0: no limit).
  RemoteFetch(std::string url, int timeoutSec, std::uint64_t limitBytes);

  // True once the fetch ended (well or not).
  bool Poll();
  bool Ok() const { return ok_; }
  const std::string& Text() const { return text_; }
  // Why it failed: "<url>: <reason>".
  const std::string& Error() const { return error_; }
  void Abort();

 private:
  void End(bool ok, std::string error);

  std::string url_;
  int timeoutSec_;
  double frameStart_;
  std::chrono::steady_clock::time_point wallStart_;
  std::unique_ptr<net::HttpRequest> request_;
  bool done_ = false;
  bool ok_ = false;
  std::string text_;
  std::string error_;
};

}  // namespace assets::detail
