/*
 * Carries one HTTP request from sending to a single final outcome. The constructor sends it, and
 * the owner calls Poll until it returns true, then reads the text or the error. Every ending goes
 * through End, which frees the request, so Poll and Abort test done_ before touching it.
 */
#include "platform/assets/remote_fetch.h"

#include "platform/engine/frame_driver.h"

namespace assets::detail {

RemoteFetch::RemoteFetch(std::string url, int timeoutSec, std::uint64_t limitBytes)
    : url_(std::move(url)),
      timeoutSec_(timeoutSec),
      frameStart_(engine::FrameDriver::GetClock().Now()),
      wallStart_(std::chrono::steady_clock::now()),
      request_(std::make_unique<net::HttpRequest>(url_)) {
  if (timeoutSec_ > 0) request_->SetConnectTimeout(timeoutSec_);
  request_->SetBodyLimit(limitBytes);
  request_->Send();
}

bool RemoteFetch::Poll() {
  if (done_) return true;
  if (request_->IsDone()) {
    switch (request_->Result()) {
      case net::RequestResult::Success:
        text_ = request_->Text();
        End(true, {});
        break;
      case net::RequestResult::ProtocolError:
        End(false, "HTTP " + std::to_string(request_->ResponseCode()));
        break;
      default:
        End(false, request_->Error().empty() ? net::RequestResultName(request_->Result()) : request_->Error());
        break;
    }
    return true;
  }
  // Zero or less means no time limit. A finished request was handled above, so a complete answer
  // counts even when it is noticed late.
  if (timeoutSec_ > 0) {
    const double frameElapsed = engine::FrameDriver::GetClock().Now() - frameStart_;
    const auto wallElapsed = std::chrono::steady_clock::now() - wallStart_;
    if (frameElapsed > timeoutSec_ || wallElapsed > std::chrono::seconds(timeoutSec_)) {
      request_->Abort();
      End(false, "timed out after " + std::to_string(timeoutSec_) + " s");
      return true;
    }
  }
  return false;
}

void RemoteFetch::Abort() {
  if (done_) return;
  request_->Abort();
  End(false, "aborted");
}

void RemoteFetch::End(bool ok, std::string error) {
  done_ = true;
  ok_ = ok;
  if (!ok) error_ = url_ + ": " + error;
  // The answer and error text must be copied out before this point, as Poll does.
  request_.reset();
}

}  // namespace assets::detail
