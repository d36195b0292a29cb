#pragma once
// Serves a folder over HTTP on a loopback address, with faults injected on
// chosen paths. Used by tavrin-content-server and started in-process by tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content-server/fault.h"

namespace content_server {

struct ServerOptions {
  std::filesystem::path root;
  std::string host = "127.0.0.1";  // must be a loopback address
  int port = 0;                    // 0: the system picks a free port
  std::vector<Fault> faults;
  std::function<void(const std::string&)> log;  // one line per request; may be empty
};

bool IsLoopbackHost(std::string_view host);

class ContentServer {
 public:
  explicit ContentServer(ServerOptions options);
  ~ContentServer();  // stops
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and starts answering on a thread of its own. Throws std::runtime_error
  // for a missing root, a host that is not loopback or a port it cannot bind.
  void Start();
  // Ends delays in progress and waits for the server thread. Idempotent.
  void Stop();

  int Port() const;
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT"

  // Faults can change while the server runs; they apply to later requests.
  void AddFault(Fault fault);
  void ClearFaults();
  // Requests seen for a path (query strings not included).
  size_t RequestCount(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace content_server
