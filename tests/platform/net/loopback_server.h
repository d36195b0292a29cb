#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, run on a background
// thread for the duration of a test.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace net::testing {

class LoopbackServer {
 public:
  // One request per connection: an idle kept-alive connection would hold the
  // server's worker, and so Stop(), for the keep-alive timeout.
  LoopbackServer() { server_.set_keep_alive_max_count(1); }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Routes() { return server_; }

  // Call after the routes are set up. The socket listens once this returns, so
  // requests sent right after queue up instead of being refused.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  void Stop() {
    if (!thread_.joinable()) return;
    // stop() before the accept loop is up would be lost and join() would hang.
    while (!server_.is_running()) std::this_thread::yield();
    server_.stop();
    thread_.join();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Holds a server handler until the test opens it.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// A loopback port that nothing listens on: bound, then closed.
int ClosedPort();

// Accepts one connection, keeps the request head exactly as it came over the
// wire and answers 200 with an empty body.
class RawCapture {
 public:
  RawCapture();
  ~RawCapture();
  int Port() const { return port_; }
  // Waits for the request head; empty when none came.
  std::string Head();

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string head_;
};

}  // namespace net::testing
