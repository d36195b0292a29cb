/*
 * Gives tests raw loopback sockets: a one-shot listener that records a request head, and a port
 * number that was just released. RawCapture binds and listens in its constructor, then serves a
 * single connection on its own thread, which hands the head over under a mutex. The destructor
 * wakes that thread before joining it.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net::testing {

namespace {
// Port 0 lets the system pick a free port, which BoundPort then reads back.
sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  return addr;
}

int BoundPort(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}
}  // namespace

RawCapture::RawCapture() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = Loopback(0);
  ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listener_, 1);
  // Read before the thread starts, so Port() is fixed once the constructor returns.
  port_ = BoundPort(listener_);
  thread_ = std::thread([this] {
    const int conn = ::accept(listener_, nullptr, nullptr);
    if (conn < 0) return;
    std::string head;
    char buf[4096];
    // Searches everything received so far, since the blank line may be split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      head_ = head;
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(conn, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(conn);
  });
}

RawCapture::~RawCapture() {
  // Unblocks accept() when no request came.
  ::shutdown(listener_, SHUT_RDWR);
  // Joined before the close, so the thread never uses a descriptor number that has been released.
  thread_.join();
  ::close(listener_);
}

std::string RawCapture::Head() {
  std::lock_guard lock(mutex_);
  return head_;
}

int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace net::testing
