#include "tools/content-server/content_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace content_server {
namespace {

namespace fs = std::filesystem;

constexpr size_t kChunk = 256 * 1024;  // read and sent at a time
// Each open connection holds a worker for as long as it stays open, idle or
// not: a client's connection cache (libcurl keeps up to four per transfer
// it ran at once) must not take every worker, or new connections wait for
// an idle one to time out.
constexpr size_t kWorkerThreads = 128;
// Requests answered on one connection before it is closed (the library's
// default is 5, which makes a client of many small files reconnect often).
constexpr size_t kKeepAliveRequests = 1000;
constexpr int kListenBacklog = 1024;  // connections waiting to be accepted

// The faults that apply to one request, taken (and counted down) when it arrives.
struct RequestFaults {
  std::optional<uint64_t> delay_ms, status, cut, corrupt;
  std::optional<uint64_t> oversize, trickle, endless;
  bool Hostile() const { return oversize || trickle || endless; }
  std::string Describe() const {
    std::string out;
    auto add = [&](const char* name, const std::optional<uint64_t>& v) {
      if (v) out += std::string(" ") + name + "=" + std::to_string(*v);
    };
    add("delay", delay_ms);
    add("status", status);
    add("cut", cut);
    add("corrupt", corrupt);
    add("oversize", oversize);
    add("trickle", trickle);
    add("endless", endless);
    return out;
  }
};

// A served file, open while its answer is sent, read piece by piece into one
// buffer of its own (a file changed meanwhile gives a short answer, never a
// fault of the server).
struct OpenFile {
  int fd = -1;
  uint64_t size = 0;
  std::vector<char> buffer;

  static std::unique_ptr<OpenFile> Open(const fs::path& file) {
    auto out = std::make_unique<OpenFile>();
    out->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (out->fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(out->fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    out->size = static_cast<uint64_t>(st.st_size);
    ::posix_fadvise(out->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return out;
  }
  // The n bytes at offset, or null when the file no longer has them.
  const char* Read(uint64_t offset, size_t n) {
    if (buffer.size() < n) buffer.resize(n);
    size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd, buffer.data() + got, n - got, static_cast<off_t>(offset + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return nullptr;
      got += static_cast<size_t>(r);
    }
    return buffer.data();
  }
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

std::string ContentType(const fs::path& path) {
  auto ext = path.extension().string();
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// The file under root for a decoded request path: 403 for anything that tries
// to leave the folder, 404 for what is not a regular file inside it.
int Resolve(const fs::path& root, const std::string& request_path, fs::path& out) {
  if (request_path.empty() || request_path.front() != '/') return 404;
  if (request_path.find('\0') != std::string::npos || request_path.find('\\') != std::string::npos) {
    return 403;
  }
  fs::path path = root;
  size_t start = 1;
  while (start <= request_path.size()) {
    size_t slash = request_path.find('/', start);
    if (slash == std::string::npos) slash = request_path.size();
    std::string part = request_path.substr(start, slash - start);
    if (part == ".." || part == ".") return 403;
    if (!part.empty()) path /= part;
    start = slash + 1;
  }
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  if (ec) return 404;
  // A symbolic link inside the folder must not lead out of it either.
  auto [root_end, real_it] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (root_end != root.end()) return 403;
  if (!fs::is_regular_file(real, ec)) return 404;
  out = real;
  return 200;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
  std::string text(host);
  if (text == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

struct ContentServer::Impl {
  ServerOptions options;
  fs::path root;
  httplib::Server server;
  std::thread thread;
  int port = -1;
  int listenSocket = -1;  // the bound socket, as the library made it

  mutable std::mutex mutex;
  std::condition_variable stop_signal;
  bool stopping = false;
  std::vector<Fault> faults;
  std::map<std::string, size_t, std::less<>> counts;

  void Log(const std::string& line) const {
    if (options.log) options.log(line);
  }

  RequestFaults TakeFaults(const std::string& path) {
    std::lock_guard lock(mutex);
    ++counts[path];
    RequestFaults out;
    for (auto& fault : faults) {
      if (fault.path != path || (fault.times && *fault.times == 0)) continue;
      if (fault.times) --*fault.times;
      switch (fault.kind) {
        case FaultKind::Delay: out.delay_ms = fault.value; break;
        case FaultKind::Status: out.status = fault.value; break;
        case FaultKind::Cut: out.cut = fault.value; break;
        case FaultKind::Corrupt: out.corrupt = fault.value; break;
        case FaultKind::Oversize: out.oversize = fault.value; break;
        case FaultKind::Trickle: out.trickle = fault.value; break;
        case FaultKind::Endless: out.endless = fault.value; break;
      }
    }
    return out;
  }

  // False when the server began stopping during the wait.
  bool Wait(uint64_t ms) {
    std::unique_lock lock(mutex);
    return !stop_signal.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    RequestFaults faults = TakeFaults(req.path);
    std::string line = req.method + " " + req.path;
    if (faults.delay_ms && !Wait(*faults.delay_ms)) {
      res.status = 503;
      Log(line + " -> 503 (stopping)");
      return;
    }
    if (faults.status) {
      res.status = static_cast<int>(*faults.status);
      res.set_content("injected status " + std::to_string(*faults.status) + "\n", "text/plain");
      Log(line + " -> " + std::to_string(res.status) + faults.Describe());
      return;
    }
    fs::path file;
    int status = Resolve(root, req.path, file);
    if (status != 200) {
      res.status = status;
      res.set_content(status == 403 ? "forbidden\n" : "not found\n", "text/plain");
      Log(line + " -> " + std::to_string(status));
      return;
    }
    if (faults.Hostile()) {
      ServeHostile(file, faults, res);
    } else {
      ServeFile(file, faults, res);
    }
    Log(line + " -> 200" + faults.Describe());
  }

  bool Stopping() const {
    std::lock_guard lock(mutex);
    return stopping;
  }

  // The file, then what the faults add, chunked and without a length: more
  // than the file, the file at a trickle, or a body that never ends. Each
  // piece checks for a stopping server, so Stop() never waits on one.
  void ServeHostile(const fs::path& file, const RequestFaults& faults, httplib::Response& res) {
    std::error_code ec;
    const uint64_t size = fs::file_size(file, ec);
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (ec || !*stream) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    const uint64_t extra = faults.oversize.value_or(0);
    const std::optional<uint64_t> rate = faults.trickle;
    const std::optional<uint64_t> filler = faults.endless;
    res.set_chunked_content_provider(
        ContentType(file), [this, stream, size, extra, rate, filler](size_t offset, httplib::DataSink& sink) {
          if (Stopping()) return false;
          const size_t piece = rate ? static_cast<size_t>(std::max<uint64_t>(1, *rate / 10)) : kChunk;
          std::vector<char> buffer;
          if (offset < size) {
            buffer.resize(std::min<uint64_t>(piece, size - offset));
            stream->seekg(static_cast<std::streamoff>(offset));
            stream->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            if (static_cast<size_t>(stream->gcount()) != buffer.size()) return false;
          } else if (filler) {
            buffer.assign(piece, static_cast<char>(*filler));
          } else if (offset < size + extra) {
            buffer.assign(std::min<uint64_t>(piece, size + extra - offset), 'x');
          } else {
            sink.done();
            return true;
          }
          if (rate && !Wait(buffer.size() * 1000 / *rate)) return false;
          return sink.write(buffer.data(), buffer.size());
        });
  }

  static void ServeFile(const fs::path& file, const RequestFaults& faults, httplib::Response& res) {
    std::shared_ptr<OpenFile> opened = OpenFile::Open(file);
    if (!opened) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    const uint64_t size = opened->size;
    if (size == 0) {
      res.set_content("", ContentType(file));
      return;
    }
    // The full length is announced; a cut closes the connection short of it.
    const uint64_t limit = faults.cut ? std::min(*faults.cut, size) : size;
    const std::optional<uint64_t> corrupt = faults.corrupt;
    res.set_content_provider(
        size, ContentType(file),
        [opened, limit, corrupt](size_t offset, size_t length, httplib::DataSink& sink) {
          if (offset >= limit) return false;
          const size_t n = std::min<uint64_t>({length, kChunk, limit - offset});
          const char* piece = opened->Read(offset, n);
          if (!piece) return false;
          if (corrupt && *corrupt >= offset && *corrupt < offset + n) opened->buffer[*corrupt - offset] ^= 0xFF;
          return sink.write(piece, n);
        });
  }
};

ContentServer::ContentServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->faults = impl_->options.faults;
}

ContentServer::~ContentServer() { Stop(); }

void ContentServer::Start() {
  Impl& s = *impl_;
  if (s.thread.joinable()) throw std::runtime_error("content server already started");
  if (!IsLoopbackHost(s.options.host)) {
    throw std::runtime_error("refusing to serve on non-loopback address " + s.options.host);
  }
  std::error_code ec;
  s.root = fs::canonical(s.options.root, ec);
  if (ec || !fs::is_directory(s.root)) {
    throw std::runtime_error("content root is not a folder: " + s.options.root.string());
  }
  s.server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  // An idle kept-alive connection holds a worker until this runs out, and
  // Stop() waits for the workers: keep it short. Busy clients reuse their
  // connections well within it.
  s.server.set_keep_alive_timeout(1);
  s.server.set_keep_alive_max_count(kKeepAliveRequests);
  // Address reuse only: the library's default also shares the port, which
  // would let a second server bind a port that is already serving.
  s.server.set_socket_options([&s](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    s.listenSocket = sock;
  });
  // A response goes out as headers, then body: with Nagle's rule the body of
  // a small file waits for the client's delayed acknowledgement of the
  // headers on every request of a kept-alive connection. Accepted sockets
  // take the setting from the listening one.
  s.server.set_tcp_nodelay(true);
  s.server.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.Handle(req, res); });
  if (s.options.port == 0) {
    s.port = s.server.bind_to_any_port(s.options.host);
  } else {
    s.port = s.server.bind_to_port(s.options.host, s.options.port) ? s.options.port : -1;
  }
  if (s.port <= 0) {
    throw std::runtime_error("cannot listen on " + s.options.host + ":" + std::to_string(s.options.port));
  }
  // The library listens with a queue of 5 pending connections: ten clients
  // connecting at once overflow it, and each dropped connection waits for the
  // client's retry a second later. Listening again only lengthens the queue.
  if (s.listenSocket >= 0) ::listen(s.listenSocket, kListenBacklog);
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  // stop() before the accept loop is running would be lost; the socket already
  // queues connections, so this wait is short.
  while (!s.server.is_running()) std::this_thread::yield();
}

void ContentServer::Stop() {
  Impl& s = *impl_;
  if (!s.thread.joinable()) return;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.stop_signal.notify_all();
  s.server.stop();
  s.thread.join();
}

int ContentServer::Port() const { return impl_->port; }

std::string ContentServer::BaseUrl() const {
  const std::string& host = impl_->options.host;
  std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return "http://" + shown + ":" + std::to_string(impl_->port);
}

void ContentServer::AddFault(Fault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.push_back(std::move(fault));
}

void ContentServer::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

size_t ContentServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->counts.find(path);
  return it == impl_->counts.end() ? 0 : it->second;
}

}  // namespace content_server
