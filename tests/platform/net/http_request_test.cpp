/*
 * Runs real HTTP requests against a server on the loopback interface and checks results, bodies,
 * headers and life cycle. Sending only starts a request; the tests then poll until it finishes, so
 * they also control when nothing moves. The fixture's routes run on server threads and share two
 * things with the test: a gate that holds back the slow answer, and a mutex-guarded record of the
 * last echoed request. One test swaps the server for a raw capture, because order and spelling on
 * the wire are lost once headers are parsed.
 */
#include "platform/net/http_request.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "loopback_server.h"
#include "platform/net/http_service.h"
#include "poll_helpers.h"

namespace {

using net::RequestResult;
using net::testing::Gate;
using net::testing::LoopbackServer;
using net::testing::PollUntilDone;

// What the server saw of the last request.
struct Received {
  std::string method;
  std::string body;
  // The comparator ignores case and the multimap keeps duplicates, so a count of 1 proves that a
  // header was not sent twice under different spellings.
  std::multimap<std::string, std::string, httplib::detail::ci> headers;
};

class HttpRequestTest : public ::testing::Test {
 protected:
  // All routes are registered before the server starts, so no handler is added while requests are
  // being served.
  void SetUp() override {
    auto& r = server.Routes();
    r.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello", "text/plain");
    });
    r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server fault", "text/plain");
    });
    r.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      // This header belongs to the redirect only, so a test can tell whether an intermediate
      // answer leaks into the final one.
      res.set_header("X-Hop", "first");
      res.set_redirect("/ok");
    });
    r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    // The handler blocks its server thread until the gate opens, which gives the tests a request
    // that stays in flight for as long as they need.
    r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      slowGate.Wait();
      res.set_content("late answer", "text/plain");
    });
    // This runs on a server thread while the test reads the record from its own, hence the lock.
    // The headers are cleared first because emplace would otherwise pile them up over several
    // requests.
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      received.method = req.method;
      received.body = req.body;
      received.headers.clear();
      for (const auto& [k, v] : req.headers) received.headers.emplace(k, v);
      res.set_content("echo:" + req.body, "text/plain");
    };
    r.Post("/echo", record);
    r.Put("/echo", record);
    r.Delete("/echo", record);
    r.Get("/echo", record);
    server.Start();
  }

  void TearDown() override {
    // The gate must open before the server stops, since stopping waits for running handlers and
    // one may still be held in the slow route.
    slowGate.Open();
    server.Stop();
  }

  // Returns a copy, so the caller can inspect it without holding the lock.
  Received LastReceived() {
    std::lock_guard lock(mutex);
    return received;
  }

  // Members are destroyed in reverse order, so the gate, mutex and record go before the server.
  // Their handlers must therefore be finished by then, which the stop in TearDown ensures.
  LoopbackServer server;
  Gate slowGate;
  std::mutex mutex;
  Received received;
};

struct AnswerCase {
  const char* path;
  RequestResult result;
  long code;
  const char* body;
  const char* errorFragment;
};

TEST_F(HttpRequestTest, AnswersMapToResultsAndKeepTheBody) {
  // An HTTP error status is a result of its own that still keeps the body. The redirect ends as
  // the plain 200 of its target.
  const AnswerCase cases[] = {
      {"/ok", RequestResult::Success, 200, "hello", ""},
      {"/missing", RequestResult::ProtocolError, 404, "no such page", "404"},
      {"/broken", RequestResult::ProtocolError, 500, "server fault", "500"},
      {"/moved", RequestResult::Success, 200, "hello", ""},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.path);
    net::HttpRequest request(server.Url(c.path));
    ASSERT_TRUE(request.Send());
    PollUntilDone(request);
    EXPECT_EQ(request.Result(), c.result) << request.Error();
    EXPECT_EQ(request.ResponseCode(), c.code);
    EXPECT_EQ(request.Text(), c.body);
    EXPECT_EQ(request.DownloadedBytes(), std::string(c.body).size());
    // An empty fragment is found in any string, so for successful cases the check below does the
    // real work.
    EXPECT_NE(request.Error().find(c.errorFragment), std::string::npos) << request.Error();
    if (c.result == RequestResult::Success) {
      EXPECT_TRUE(request.Error().empty());
    }
  }
}

// The observer sees the stored body piece by piece, in order, and nothing of
// a redirect's own answer; to a file as to memory.
TEST_F(HttpRequestTest, BodyObserverSeesExactlyTheStoredBody) {
  // The process id keeps test runs at the same time from writing to one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tavrin-observer-" + std::to_string(::getpid()));
  for (bool toFile : {false, true}) {
    SCOPED_TRACE(toFile ? "to a file" : "in memory");
    net::HttpRequest request(server.Url("/moved"));
    if (toFile) request.SetDownloadFile(file.string());
    std::string seen;
    // The number and size of the pieces are not fixed, so they are joined and only the whole is
    // compared.
    ASSERT_TRUE(request.SetBodyObserver([&](std::string_view piece) { seen += piece; }));
    ASSERT_TRUE(request.Send());
    EXPECT_FALSE(request.SetBodyObserver(nullptr)) << "set-up is frozen once sent";
    PollUntilDone(request);
    ASSERT_EQ(request.Result(), RequestResult::Success) << request.Error();
    EXPECT_EQ(seen, "hello");
    if (!toFile) {
      EXPECT_EQ(request.Text(), seen);
    }
  }
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
  std::filesystem::remove(file);
}

TEST_F(HttpRequestTest, ResponseHeadersAreThoseOfTheFinalAnswer) {
  net::HttpRequest request(server.Url("/moved"));
  request.Send();
  PollUntilDone(request);
  // X-Reply is found under another case, and the redirect's X-Hop is gone because only the last
  // answer's headers are kept.
  EXPECT_EQ(request.ResponseHeaders().Get("x-reply"), "yes");
  EXPECT_FALSE(request.ResponseHeaders().Has("X-Hop"));
}

TEST_F(HttpRequestTest, RefusedConnectionIsAConnectionError) {
  net::HttpRequest request("http://127.0.0.1:" + std::to_string(net::testing::ClosedPort()) + "/ok");
  request.Send();
  PollUntilDone(request);
  EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
  // No HTTP answer ever arrived, so there is no status to report; that is what separates this
  // result from a protocol error.
  EXPECT_EQ(request.ResponseCode(), 0);
  EXPECT_FALSE(request.Error().empty());
}

TEST_F(HttpRequestTest, OnlyHttpAndHttpsGoToTheNetwork) {
  // Neither other schemes nor a redirect into the local file system.
  for (const std::string& url : {std::string("ftp://127.0.0.1:") + std::to_string(server.Port()) + "/ok",
                                std::string("gopher://127.0.0.1/"), server.Url("/to-file")}) {
    SCOPED_TRACE(url);
    net::HttpRequest request(url);
    request.Send();
    PollUntilDone(request);
    EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
    // Empty text shows that no content of the local file reached the caller.
    EXPECT_TRUE(request.Text().empty());
  }
}

TEST_F(HttpRequestTest, SlowAnswerCompletesOverSeveralPollsWithoutBlockingThem) {
  net::HttpRequest request(server.Url("/slow"));
  ASSERT_TRUE(request.Send());
  EXPECT_FALSE(request.IsDone());
  // The server holds the answer; each poll must come back anyway.
  for (int i = 0; i < 5; ++i) {
    // A poll that waited for the answer would hang here, as the gate opens only after the loop.
    net::HttpService::Poll();
    EXPECT_FALSE(request.IsDone());
    EXPECT_LT(request.DownloadProgress(), 1.0f);
  }
  // The request counts as active until it completes, and the count is back at 0 afterwards.
  EXPECT_EQ(net::HttpService::ActiveCount(), 1u);
  slowGate.Open();
  PollUntilDone(request);
  EXPECT_EQ(request.Result(), RequestResult::Success);
  EXPECT_EQ(request.Text(), "late answer");
  EXPECT_EQ(request.DownloadProgress(), 1.0f);
  EXPECT_EQ(net::HttpService::ActiveCount(), 0u);
}

TEST_F(HttpRequestTest, StalledAnswerFailsAfterTheStallLimit) {
  // The server holds its answer: no byte arrives within the limit.
  net::HttpRequest request(server.Url("/slow"));
  // The gate stays closed for the whole test, so only this limit can end the request; TearDown
  // later releases the handler.
  request.SetStallLimit(1);
  request.Send();
  PollUntilDone(request);

  EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
  EXPECT_FALSE(request.Error().empty());
}

TEST_F(HttpRequestTest, BodyMethodAndHeadersReachTheServer) {
  struct Case {
    const char* method;
    const char* body;  // null: no upload
    const char* contentType;
  };
  const Case cases[] = {
      {"POST", "{\"a\":1}", "application/json"},
      {"PUT", "raw bytes", "application/octet-stream"},
      {"DELETE", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    net::HttpRequest request(server.Url("/echo"), c.method);
    if (c.body) request.SetUploadText(c.body);
    ASSERT_TRUE(request.SetHeader("X-Token", "first"));
    // The second call replaces the first although the spelling differs, so the server must see a
    // single field with the value "second".
    ASSERT_TRUE(request.SetHeader("x-token", "second"));
    // Only POST sets a content type, twice to check replacement. PUT leaves it out and so shows
    // the default for uploads, application/octet-stream.
    if (std::string(c.method) == "POST") {
      ASSERT_TRUE(request.SetHeader("Content-Type", "text/plain"));
      ASSERT_TRUE(request.SetHeader("Content-Type", "application/json"));
    }
    request.Send();
    PollUntilDone(request);
    ASSERT_EQ(request.Result(), RequestResult::Success) << request.Error();

    const Received got = LastReceived();
    EXPECT_EQ(got.method, c.method);
    EXPECT_EQ(got.body, c.body ? c.body : "");
    EXPECT_EQ(got.headers.count("X-Token"), 1u);
    EXPECT_EQ(got.headers.find("X-Token")->second, "second");
    // An Expect header would ask the server for permission before the body is sent and could add a
    // wait.
    EXPECT_EQ(got.headers.count("Expect"), 0u);
    if (c.body) {
      ASSERT_EQ(got.headers.count("Content-Type"), 1u);
      EXPECT_EQ(got.headers.find("Content-Type")->second, c.contentType);
    }
  }
}

TEST(HttpRequestWire, HeadersGoOutInOrderAndEmptyValuesAreKept) {
  // The capture keeps the request head as raw text, where the order and exact spelling of fields
  // can still be seen.
  net::testing::RawCapture capture;
  net::HttpRequest request("http://127.0.0.1:" + std::to_string(capture.Port()) + "/wire", "POST");
  request.SetUploadText("{}");
  request.SetHeader("X-First", "1");
  request.SetHeader("X-Empty", "");
  request.SetHeader("Content-Type", "application/json");
  // This replaces X-First in its original position but with the new spelling, so x-first still has
  // to come before X-Empty.
  request.SetHeader("x-first", "2");
  request.Send();
  PollUntilDone(request);
  ASSERT_EQ(request.Result(), RequestResult::Success) << request.Error();
  const std::string head = capture.Head();
  // The leading line break ties each match to the start of a header line. For the empty field only
  // the name and colon are matched, leaving open whether a space follows.
  const auto first = head.find("\r\nx-first: 2\r\n");
  const auto empty = head.find("\r\nX-Empty:");
  const auto type = head.find("\r\nContent-Type: application/json\r\n");
  EXPECT_NE(first, std::string::npos) << head;
  EXPECT_NE(empty, std::string::npos) << head;
  EXPECT_NE(type, std::string::npos) << head;
  EXPECT_LT(first, empty);
  EXPECT_LT(empty, type);
  // The search is case-sensitive, so it finds the old field only if replacing had left it behind.
  EXPECT_EQ(head.find("X-First: 1"), std::string::npos) << head;
}

TEST_F(HttpRequestTest, PostWithoutBodySendsAnEmptyOne) {
  net::HttpRequest request(server.Url("/echo"), "POST");
  request.SetHeader("Content-Type", "application/json");
  request.Send();
  PollUntilDone(request);
  ASSERT_EQ(request.Result(), RequestResult::Success) << request.Error();
  const Received got = LastReceived();
  EXPECT_EQ(got.method, "POST");
  EXPECT_TRUE(got.body.empty());
  // An explicit length of 0 tells the server that the body is empty, so it does not wait for one.
  EXPECT_EQ(got.headers.find("Content-Length")->second, "0");
}

TEST_F(HttpRequestTest, SetupIsFrozenOnceSent) {
  net::HttpRequest request(server.Url("/ok"));
  ASSERT_TRUE(request.Send());
  EXPECT_FALSE(request.Send());
  // The body checked at the end comes from the first address, which proves that this refused
  // change had no effect on the running request.
  EXPECT_FALSE(request.SetUrl(server.Url("/missing")));
  EXPECT_FALSE(request.SetMethod("POST"));
  EXPECT_FALSE(request.SetHeader("X-Late", "1"));
  EXPECT_FALSE(request.SetUploadText("late"));
  PollUntilDone(request);
  EXPECT_EQ(request.Text(), "hello");
}

TEST_F(HttpRequestTest, AbortAndDestructionStopARequestInFlight) {
  {
    net::HttpRequest dropped(server.Url("/slow"));
    dropped.Send();
    // Polling before the scope ends gets the transfer under way, so the destructor has to withdraw
    // a request that is really in flight.
    net::HttpService::Poll();
  }
  net::HttpRequest aborted(server.Url("/slow"));
  aborted.Send();
  net::HttpService::Poll();
  aborted.Abort();
  // Abort completes the request at once, without another poll, and reports it as a connection
  // error with a fixed message.
  EXPECT_TRUE(aborted.IsDone());
  EXPECT_EQ(aborted.Result(), RequestResult::ConnectionError);
  EXPECT_EQ(aborted.Error(), "request aborted");
  // A count of 0 covers both requests, the destroyed one and the aborted one.
  EXPECT_EQ(net::HttpService::ActiveCount(), 0u);
  net::HttpService::Poll();  // nothing left that points at the dead requests
  // This frees the server threads still held by the two slow answers.
  slowGate.Open();

  net::HttpRequest disposed(server.Url("/ok"));
  disposed.Send();
  PollUntilDone(disposed);
  // Disposing drops the stored body and is final: the request cannot be sent again.
  disposed.Dispose();
  EXPECT_TRUE(disposed.Text().empty());
  EXPECT_FALSE(disposed.Send());
}

TEST_F(HttpRequestTest, RequestsCompleteIndependently) {
  net::HttpRequest slow(server.Url("/slow"));
  net::HttpRequest fast(server.Url("/ok"));
  slow.Send();
  fast.Send();
  PollUntilDone(fast);
  EXPECT_EQ(fast.Result(), RequestResult::Success);
  // The slow request was sent first, so finishing the fast one while it still waits shows that
  // requests do not queue behind each other.
  EXPECT_FALSE(slow.IsDone());
  slowGate.Open();
  PollUntilDone(slow);
  EXPECT_EQ(slow.Text(), "late answer");
}

}  // namespace
