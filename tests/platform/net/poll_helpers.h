#pragma once
#include <chrono>
#include <thread>

#include "platform/net/http_request.h"
#include "platform/net/http_service.h"

namespace net::testing {

// Polls as a frame loop would until the request is done. The bound only keeps
// a broken build from hanging; it measures nothing.
inline int PollUntilDone(const HttpRequest& request, int maxPolls = 20000) {
  int polls = 0;
  while (!request.IsDone() && polls < maxPolls) {
    HttpService::Poll();
    ++polls;
    if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return polls;
}

}  // namespace net::testing
