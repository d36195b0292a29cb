/*
 * Runs the content server over real loopback HTTP, inside the test process or, in the last test,
 * as a child process. Each test gets a fresh temporary folder with a served root and a secret file
 * beside it; StartServer serves that root with a list of faults, Client connects to whatever port
 * the server reports, and Fetch keeps what arrived even if the transfer breaks. Tests that stop a
 * server during a reply first wait on RequestCount, so the request is in progress before Stop is
 * called.
 */
#include "tools/content-server/content_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <thread>

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the child the test's
// own environment.
extern char** environ;

namespace content_server {
namespace {

namespace fs = std::filesystem;

// Owns a folder with a random name, so tests running side by side do not share files, and removes
// it with its contents on destruction.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("tavrin-content-test-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Neighbouring bytes differ (3, 10, 17, ...) and the sequence repeats after 256 bytes, so a
// dropped, shifted or changed byte shows up in a comparison.
std::string Pattern(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i * 7 + 3);
  return out;
}

// A served folder beside a secret the server must never hand out.
class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() / "root";
    WriteFile(root_ / "a.bin", big_);
    WriteFile(root_ / "sub" / "b.txt", "bee\n");
    WriteFile(root_ / "empty.bin", "");
    WriteFile(root_ / "P_1.manifest.json", json_);
    WriteFile(dir_.path() / "secret.txt", "secret");
    // The link sits inside the root but its target does not, so checking the request path alone
    // would miss it.
    fs::create_symlink(dir_.path() / "secret.txt", root_ / "link");
  }

  // The options are built afresh for each server, and the caller owns the result; tests keep it in
  // a local, so it is gone before dir_ removes the files.
  std::unique_ptr<ContentServer> StartServer(std::vector<Fault> faults = {}) {
    ServerOptions options;
    options.root = root_;
    options.faults = std::move(faults);
    auto server = std::make_unique<ContentServer>(std::move(options));
    server->Start();
    return server;
  }

  httplib::Client Client(const ContentServer& server) {
    httplib::Client client("127.0.0.1", server.Port());
    // Bounds a silent wait to 30 seconds, so a server that stops sending fails the test instead of
    // hanging it.
    client.set_read_timeout(30, 0);
    return client;
  }

  // Declared before root_, which stays empty until SetUp places it under this folder.
  TempDir dir_;
  fs::path root_;
  const std::string big_ = Pattern(200 * 1024 + 17);  // several provider chunks
  // Two thousand equal letters compress very well, so a server that compressed replies at all
  // would have good reason to do it here.
  const std::string json_ = std::string(R"({"format":1,"text":")") + std::string(2000, 'a') + "\"}";
};

TEST_F(ContentServerTest, ServesFilesAndRefusesPathsOutsideTheFolder) {
  auto server = StartServer();
  EXPECT_EQ(server->BaseUrl(), "http://127.0.0.1:" + std::to_string(server->Port()));
  auto client = Client(*server);
  struct Case {
    const char* path;
    int status;
    std::string body;  // checked for 200 only
  };
  // Plain, repeated and percent-encoded separators are mixed: %2e is a dot, %2f a slash and %5c a
  // backslash. /sub/../a.bin would land back inside the root, yet 403 is expected, so a dot-dot
  // part is refused rather than resolved.
  const Case cases[] = {
      {"/a.bin", 200, big_},
      {"/a.bin?t=638400000000000000", 200, big_},
      {"/sub/b.txt", 200, "bee\n"},
      {"/sub//b.txt", 200, "bee\n"},
      {"/empty.bin", 200, ""},
      {"/missing.bin", 404, ""},
      {"/sub", 404, ""},
      {"/", 404, ""},
      {"/../secret.txt", 403, ""},
      {"/sub/../../secret.txt", 403, ""},
      {"/sub/../a.bin", 403, ""},
      {"/%2e%2e/secret.txt", 403, ""},
      {"/..%2fsecret.txt", 403, ""},
      {"/sub%5c..%5c..%5csecret.txt", 403, ""},
      {"/link", 403, ""},
  };
  for (const auto& c : cases) {
    auto res = client.Get(c.path);
    // A failed request has no response to read, so the test must stop here before res is
    // dereferenced.
    ASSERT_TRUE(res) << c.path << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, c.status) << c.path;
    if (c.status == 200) {
      EXPECT_EQ(res->body, c.body) << c.path;
    } else {
      // An error page that merely echoed the path /../secret.txt would fail this too, so replies
      // must not repeat the request.
      EXPECT_EQ(res->body.find("secret"), std::string::npos) << c.path;
    }
  }
  EXPECT_EQ(server->RequestCount("/a.bin"), 2u);  // the query string is not part of the path
}

TEST_F(ContentServerTest, BodiesAreSentAsStoredEvenToClientsThatAcceptCompression) {
  auto server = StartServer();
  auto client = Client(*server);
  for (const char* encoding : {"gzip, deflate", "br"}) {
    auto res = client.Get("/P_1.manifest.json", {{"Accept-Encoding", encoding}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The header is checked as well as the body because an HTTP client may decompress silently and
    // still show matching bytes.
    EXPECT_FALSE(res->has_header("Content-Encoding")) << encoding;
    EXPECT_EQ(res->body, json_);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  }
}

// Without times the fault applies to every matching request until it is cleared.
Fault F(std::string path, FaultKind kind, uint64_t value, std::optional<uint64_t> times = std::nullopt) {
  return {std::move(path), kind, value, times};
}

// What a client sees of /a.bin under one set of faults.
struct Seen {
  bool complete = false;
  int status = 0;
  std::string body;
};

// The receiver collects bytes as they arrive, so a broken transfer still leaves its partial body
// in seen. The result is then empty, which leaves complete false and status 0 even if a status
// line had been received.
Seen Fetch(httplib::Client& client, const std::string& path) {
  Seen seen;
  auto res = client.Get(path, [&](const char* data, size_t n) {
    seen.body.append(data, n);
    return true;
  });
  seen.complete = static_cast<bool>(res);
  if (res) seen.status = res->status;
  return seen;
}

TEST_F(ContentServerTest, EachFaultChangesOnlyItsPath) {
  std::string flipped = big_;
  // XOR with 0xFF inverts every bit, so the byte is sure to differ whatever its stored value.
  flipped[70000] ^= '\xFF';
  std::string flipped_first = big_;
  flipped_first[0] ^= '\xFF';
  struct Case {
    const char* label;
    std::vector<Fault> faults;
    Seen expected;
  };
  // The expected bodies follow from the 204817 bytes of big_. Cutting at 1 << 30 lies beyond the
  // end and changes nothing. For corrupt at 50 with cut at 60, the client gets bytes 0 to 49, the
  // inverted byte 50 and the nine bytes 51 to 59, 60 in total.
  const Case cases[] = {
      {"status", {F("/a.bin", FaultKind::Status, 404)}, {true, 404, "injected status 404\n"}},
      {"server error", {F("/a.bin", FaultKind::Status, 503)}, {true, 503, "injected status 503\n"}},
      {"cut inside the first chunk", {F("/a.bin", FaultKind::Cut, 100)}, {false, 0, big_.substr(0, 100)}},
      {"cut after some chunks", {F("/a.bin", FaultKind::Cut, 150000)}, {false, 0, big_.substr(0, 150000)}},
      {"cut before the body", {F("/a.bin", FaultKind::Cut, 0)}, {false, 0, ""}},
      {"cut past the end", {F("/a.bin", FaultKind::Cut, 1 << 30)}, {true, 200, big_}},
      {"corrupt", {F("/a.bin", FaultKind::Corrupt, 70000)}, {true, 200, flipped}},
      {"corrupt first byte", {F("/a.bin", FaultKind::Corrupt, 0)}, {true, 200, flipped_first}},
      {"short delay", {F("/a.bin", FaultKind::Delay, 20)}, {true, 200, big_}},
      {"delay and corrupt", {F("/a.bin", FaultKind::Delay, 1), F("/a.bin", FaultKind::Corrupt, 70000)}, {true, 200, flipped}},
      {"corrupt and cut", {F("/a.bin", FaultKind::Corrupt, 50), F("/a.bin", FaultKind::Cut, 60)},
       {false, 0, big_.substr(0, 50) + static_cast<char>(big_[50] ^ '\xFF') + big_.substr(51, 9)}},
      {"status on a missing file", {F("/nope", FaultKind::Status, 200)}, {true, 200, big_}},
      {"more than the file", {F("/a.bin", FaultKind::Oversize, 1000)}, {true, 200, big_ + std::string(1000, 'x')}},
      {"trickle", {F("/a.bin", FaultKind::Trickle, 1000000)}, {true, 200, big_}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new server per case keeps the faults and counts of one case out of the next.
    auto server = StartServer(c.faults);
    auto client = Client(*server);
    Seen seen = Fetch(client, "/a.bin");
    EXPECT_EQ(seen.complete, c.expected.complete);
    EXPECT_EQ(seen.status, c.expected.status);
    EXPECT_EQ(seen.body.size(), c.expected.body.size());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing some 200 KB of binary data; the
    // size check above gives the readable hint.
    EXPECT_TRUE(seen.body == c.expected.body);
    // Other paths are untouched.
    auto other = client.Get("/sub/b.txt");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    EXPECT_EQ(other->body, "bee\n");
  }
}

TEST_F(ContentServerTest, CountedFaultsStopAfterTheirRequestsAndFaultsChangeWhileRunning) {
  // The last argument limits the fault to two requests, so the third one gets the file.
  auto server = StartServer({F("/a.bin", FaultKind::Status, 500, 2)});
  auto client = Client(*server);
  EXPECT_EQ(Fetch(client, "/a.bin").status, 500);
  EXPECT_EQ(Fetch(client, "/a.bin").status, 500);
  EXPECT_EQ(Fetch(client, "/a.bin").body, big_);

  server->AddFault(F("/sub/b.txt", FaultKind::Status, 404));
  EXPECT_EQ(Fetch(client, "/sub/b.txt").status, 404);
  server->ClearFaults();
  EXPECT_EQ(Fetch(client, "/sub/b.txt").status, 200);
  // Requests answered by a fault count too: two with status 500 plus one served make 3. A path
  // that was not requested reports 0.
  EXPECT_EQ(server->RequestCount("/a.bin"), 3u);
  EXPECT_EQ(server->RequestCount("/sub/b.txt"), 2u);
  EXPECT_EQ(server->RequestCount("/never"), 0u);
}

TEST_F(ContentServerTest, EndlessBodyGoesOnUntilTheClientOrTheServerStops) {
  // The value is the filler byte: the stored four bytes come first, then sevens without end.
  auto server = StartServer({F("/sub/b.txt", FaultKind::Endless, '7')});
  auto client = Client(*server);
  std::string body;
  auto res = client.Get("/sub/b.txt", [&](const char* data, size_t n) {
    body.append(data, n);
    // Returning false makes the client abandon the transfer, which it reports as a failed request
    // although the server did nothing wrong.
    return body.size() < 1000000;
  });
  EXPECT_FALSE(res) << "the client had to give up";
  ASSERT_GE(body.size(), 1000000u);
  EXPECT_EQ(body.substr(0, 4), "bee\n");
  EXPECT_EQ(body.find_first_not_of('7', 4), std::string::npos);

  // The second request runs on its own thread with its own client, since it cannot return until
  // the server is stopped.
  auto pending = std::async(std::launch::async, [&] {
    auto second = Client(*server);
    return Fetch(second, "/sub/b.txt");
  });
  while (server->RequestCount("/sub/b.txt") < 2) std::this_thread::yield();
  // The first download was request one, so a count of 2 means the pending one has arrived;
  // stopping earlier could refuse it before any body was sent.
  server->Stop();
  EXPECT_FALSE(pending.get().complete);
}

TEST_F(ContentServerTest, StopEndsADelayInProgress) {
  // The delay is far longer than the test can wait, so the request can end promptly only if Stop
  // interrupts it.
  auto server = StartServer({F("/a.bin", FaultKind::Delay, 3600 * 1000)});
  auto pending = std::async(std::launch::async, [&] {
    auto client = Client(*server);
    return Fetch(client, "/a.bin");
  });
  // The request has reached the handler once it is counted.
  while (server->RequestCount("/a.bin") == 0) std::this_thread::yield();
  server->Stop();
  Seen seen = pending.get();
  EXPECT_NE(seen.body, big_);
  // Two endings are accepted, depending on timing: the connection drops without a reply, or the
  // server still answers 503. The full file is wrong in both.
  if (seen.complete) {
    EXPECT_EQ(seen.status, 503);
  }
  server->Stop();  // a second stop is harmless
}

TEST_F(ContentServerTest, StartRefusesWhatItMustNotServe) {
  // Construction and Start both happen inside the lambda, so an exception from either one counts
  // as the refusal.
  auto start = [&](std::string host, fs::path root) {
    ServerOptions options;
    options.host = std::move(host);
    options.root = std::move(root);
    ContentServer server(std::move(options));
    server.Start();
  };
  EXPECT_THROW(start("0.0.0.0", root_), std::runtime_error);
  EXPECT_THROW(start("192.168.1.10", root_), std::runtime_error);
  EXPECT_THROW(start("127.0.0.1", dir_.path() / "missing"), std::runtime_error);
  EXPECT_THROW(start("127.0.0.1", root_ / "a.bin"), std::runtime_error);

  // A taken port is an error, not a silent second server.
  auto first = StartServer();
  // first stays alive while second starts, which keeps the port taken. second is constructed
  // outside EXPECT_THROW, so the error has to come from Start.
  ServerOptions same;
  same.root = root_;
  same.port = first->Port();
  ContentServer second(std::move(same));
  EXPECT_THROW(second.Start(), std::runtime_error);
}

// The executable: prints its address, writes the port file, applies faults
// given on the command line and exits cleanly on SIGTERM.
TEST_F(ContentServerTest, CommandLineServerStopsOnSigterm) {
  const std::string exe = TAVRIN_CONTENT_SERVER_EXE;
  const std::string port_file = (dir_.path() / "port").string();
  const std::string root = root_.string();
  // Port 0 lets the system choose a free port, which the test then learns from the printed line.
  // The fault path is given without a leading slash and must still match /sub/b.txt.
  std::vector<std::string> args = {exe,           "--root",   root,         "--port", "0",
                                   "--port-file", port_file,  "--status",   "sub/b.txt=418",
                                   "--quiet"};
  // posix_spawn wants writable pointers and a closing null. They point into args, which must
  // therefore stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end; otherwise the read loop would never see end of
  // file if the child died before printing a line.
  close(out[1]);

  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // rfind with position 0 tests for a prefix. The port is whatever follows the last colon, so an
  // address ending in :8080 gives 8080.
  ASSERT_EQ(line.rfind("listening on http://127.0.0.1:", 0), 0u) << line;
  int port = std::stoi(line.substr(line.rfind(':') + 1));
  // The file is read right after the line appears, so the server has to write it before announcing
  // its address.
  EXPECT_EQ(ReadFile(port_file), std::to_string(port) + "\n");

  httplib::Client client("127.0.0.1", port);
  auto ok = client.Get("/a.bin");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->body, big_);
  auto faulted = client.Get("/sub/b.txt");
  ASSERT_TRUE(faulted);
  EXPECT_EQ(faulted->status, 418);

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A process killed by the signal itself would not count as exited, so this proves that SIGTERM
  // was handled. The exit code has meaning only in that case.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace content_server
