#pragma once
// The web request service: advances every request in flight. It owns no
// thread; the frame driver calls Poll() once per frame on the main thread and
// a poll never waits on the network.
#include <cstddef>

typedef void CURL;

namespace net {

namespace detail {
// A request in flight, as the service sees it.
class Transfer {
 public:
  virtual ~Transfer() = default;
  // Once per poll, for transfers that libcurl does not drive (local files,
  // failures found before the network was touched).
  virtual void Step() {}
  // libcurl finished the transfer with this CURLcode.
  virtual void Finished(int curlCode) {}
};
}  // namespace detail

class HttpService {
 public:
  // Moves every request forward as far as it can without blocking; requests
  // complete only here, never inside HttpRequest::Send.
  static void Poll();

  // Requests sent and not yet complete.
  static std::size_t ActiveCount();

  // Internal, for HttpRequest: `easy` is null for a transfer that is stepped.
  // False when libcurl refused the handle; the transfer is then not attached.
  static bool Attach(detail::Transfer* transfer, CURL* easy);
  static void Detach(detail::Transfer* transfer);
};

}  // namespace net
