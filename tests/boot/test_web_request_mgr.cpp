// The web request service against a loopback HTTP server: outcomes of each
// kind of request, headers from JSON text and dictionaries, bodies.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "boot/web_request_mgr.h"
#include "tests/boot/boot_fixture.h"

namespace boot_test {
namespace {

using engine::LogLevel;
// Holds the limit as it stands before SetUp lowers it to 1024, so TearDown can put it back for the
// tests that run later in the same process.
const std::uint64_t kDefaultAnswerLimit = ::WebRequestMgr::MaxAnswerBytes;

// What the server saw of the last request.
struct Seen {
  std::string method, body, contentType;
  httplib::Headers headers;
  // Derived from the body text, so a request whose body is present but empty also counts as having
  // none.
  bool hadBody = false;
};

// Each test gets its own server on its own port. The handlers run outside the test's thread, so
// seen_ is shared between the two sides and is touched only under mutex_. The request callbacks,
// by contrast, are waited for by running frames with FramesUntil.
class WebRequestTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // Copied into the handlers that report what they saw. GET /missing and both /huge routes do
    // not call it, so after a request to one of those LastSeen still gives the request before it.
    auto record = [this](const httplib::Request& req) {
      std::lock_guard lock(mutex_);
      seen_ = {req.method, req.body, req.get_header_value("Content-Type"), req.headers, !req.body.empty()};
    };
    server_.Get("/ok", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("hello", "text/plain");
    });
    server_.Post("/ok", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("posted", "text/plain");
    });
    // Longer than the answer limit the tests set.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'h'), "text/plain");
    });
    // Both verbs need the route: StartHttpRequest goes out as GET, while the four JSON kinds go
    // out as POST. The 5000 bytes are well past the 1024 set below.
    server_.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'h'), "text/plain");
    });
    ::WebRequestMgr::MaxAnswerBytes = 1024;
    for (const char* path : {"/missing"}) {
      server_.Get(path, [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
      });
      server_.Post(path, [record](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.status = 404;
        res.set_content("not here", "text/plain");
      });
    }
    server_.set_keep_alive_max_count(1);  // so stop() does not wait on idle connections
    // Binding happens here, before the thread starts, so port_ is already known when a test builds
    // its first Url.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop(), so it needs a thread of its own. The loop after it
    // holds the test back until the server is really running.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
    mgr_ = WebRequestMgr::GetInstance();
  }
  void TearDown() override {
    ::WebRequestMgr::MaxAnswerBytes = kDefaultAnswerLimit;
    // stop() has to come before join(): it is what makes listen_after_bind return, and without it
    // the join would wait forever.
    server_.stop();
    thread_.join();
    BootTest::TearDown();
  }

  // Valid only after SetUp has bound the server; until then port_ is 0.
  std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // A port nothing listens on.
  static std::string RefusedUrl() {
    // The port in addr is left at zero, so bind lets the system choose a free one and getsockname
    // reads back which it was.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound once, never listened on: connections are refused
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
  }

  // The callbacks from OnText and OnFail keep a reference to this object, so it must outlive the
  // request. An empty answer still counts as done, because the test is whether text holds a value
  // and not whether it has characters.
  struct Outcome {
    std::optional<std::string> text;
    bool failed = false;
    bool done() const { return text || failed; }
  };
  WebRequestMgr::TextCallback OnText(Outcome& o) {
    return [&o](const std::string& t) { o.text = t; };
  }
  WebRequestMgr::FailCallback OnFail(Outcome& o) {
    return [&o] { o.failed = true; };
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the expectations after
  // an Await still run and report.
  void Await(const Outcome& o) { ASSERT_TRUE(FramesUntil([&] { return o.done(); })); }
  // Returns a copy made under the lock, so the caller can examine it while the server goes on
  // handling requests.
  Seen LastSeen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  Seen seen_;
  WebRequestMgr* mgr_ = nullptr;
};

TEST_F(WebRequestTest, PlainGetOutcomes) {
  struct Case {
    std::string url;
    std::optional<std::string> text;
    bool failed;
  } cases[] = {
      {Url("/ok"), "hello", false},
      {Url("/missing"), std::nullopt, true},
      {RefusedUrl(), std::nullopt, true},
      {Url("/huge"), std::nullopt, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Clearing the log for each case ties the error line checked at the end to this URL and not to
    // an earlier failure.
    log().Clear();
    Outcome o;
    mgr_->StartHttpRequest(c.url, OnText(o), OnFail(o));
    EXPECT_FALSE(o.done());  // answers in a later frame, never inside the call
    Await(o);
    EXPECT_EQ(o.text, c.text);
    EXPECT_EQ(o.failed, c.failed);
    EXPECT_EQ(log().Contains(LogLevel::Error, "res url err = "), c.failed);
  }
}

TEST_F(WebRequestTest, JsonKindsFailOnlyOnConnectionErrors) {
  using Start = std::function<void(const std::string&, Outcome&)>;
  std::pair<const char*, Start> kinds[] = {
      {"post", [&](auto& url, Outcome& o) { mgr_->StartPostRequest(url, "{}", std::nullopt, OnText(o), OnFail(o)); }},
      {"get", [&](auto& url, Outcome& o) { mgr_->StartGetRequest(url, "{}", std::nullopt, OnText(o), OnFail(o)); }},
      {"post2", [&](auto& url, Outcome& o) { mgr_->StartPostRequest2(url, {}, {}, OnText(o), OnFail(o)); }},
      {"get2", [&](auto& url, Outcome& o) { mgr_->StartGetRequest2(url, {}, {}, OnText(o), OnFail(o)); }},
  };
  for (auto& [name, start] : kinds) {
    SCOPED_TRACE(name);
    // The four requests are started before any is awaited, so they overlap, and each has its own
    // Outcome to show that answers reach the right callbacks.
    Outcome ok, missing, refused, huge;
    start(Url("/ok"), ok);
    start(Url("/missing"), missing);
    start(RefusedUrl(), refused);
    start(Url("/huge"), huge);
    Await(ok);
    Await(missing);
    Await(refused);
    Await(huge);
    EXPECT_TRUE(huge.failed) << "an answer past the limit fails";
    EXPECT_FALSE(huge.text);
    EXPECT_EQ(ok.text, "posted");
    // Whichever of /ok and /missing was handled last, its POST handler records the method, so the
    // check does not depend on the order of arrival.
    EXPECT_EQ(LastSeen().method, "POST");  // every kind goes out as POST
    EXPECT_EQ(missing.text, "not here");   // an HTTP error answer reaches the success callback
    EXPECT_TRUE(refused.failed);
    EXPECT_FALSE(refused.text);
  }
}

TEST_F(WebRequestTest, HeaderTextOfFiveUnitsIsIgnoredAndSixIsRead) {
  Outcome five, six;
  mgr_->StartPostRequest(Url("/ok"), "{}", "12345", OnText(five), OnFail(five));
  Await(five);
  EXPECT_TRUE(five.text);  // five units are not read, so not rejected as JSON
  mgr_->StartPostRequest(Url("/ok"), "{}", "123456", OnText(six), OnFail(six));
  // There is no callback to wait for, so the condition is never true and the call runs to its
  // bound of 50, giving a wrong callback the chance to arrive.
  FramesUntil([] { return false; }, 50);
  EXPECT_FALSE(six.done());  // six units are read: not JSON, nothing sent, no callback
  EXPECT_TRUE(log().Contains(LogLevel::Error, "web request not sent: header text is not a JSON object"));
}

TEST_F(WebRequestTest, HeadersFromTextInOrderAndContentTypeLast) {
  Outcome o;
  mgr_->StartPostRequest(Url("/ok"), R"({"a":1})",
                         R"({"X-One":"1","Content-Type":"text/plain","X-Flag":true,"X-Num":2.5})", OnText(o),
                         OnFail(o));
  Await(o);
  Seen seen = LastSeen();
  EXPECT_EQ(seen.body, R"({"a":1})");
  // The header text asked for text/plain, but the JSON type is what the server reads.
  EXPECT_EQ(seen.contentType, "application/json");
  EXPECT_EQ(seen.headers.find("X-One")->second, "1");
  // A JSON true is sent as the word True with a capital letter, and the number 2.5 as its plain
  // digits.
  EXPECT_EQ(seen.headers.find("X-Flag")->second, "True");
  EXPECT_EQ(seen.headers.find("X-Num")->second, "2.5");
}

TEST_F(WebRequestTest, DictionaryBodyAndHeaders) {
  Outcome withBody, empty;
  // The first dictionary becomes headers and the second becomes the JSON body.
  mgr_->StartPostRequest2(Url("/ok"), WebRequestMgr::Dictionary{{"X-Key", "v"}},
                          WebRequestMgr::Dictionary{{"b", "2"}, {"a", "1"}}, OnText(withBody), OnFail(withBody));
  Await(withBody);
  Seen seen = LastSeen();
  EXPECT_EQ(seen.body, R"({"b":"2","a":"1"})");  // dictionary order kept
  EXPECT_EQ(seen.headers.find("X-Key")->second, "v");

  // An empty body dictionary sends no body at all, not the text {}, yet the request is still a
  // POST with the JSON content type.
  mgr_->StartPostRequest2(Url("/ok"), std::nullopt, WebRequestMgr::Dictionary{}, OnText(empty), OnFail(empty));
  Await(empty);
  seen = LastSeen();
  EXPECT_FALSE(seen.hadBody);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.contentType, "application/json");
}

TEST_F(WebRequestTest, UnsafeHeadersAndNullBodyStopBeforeSending) {
  struct Case {
    const char* label;
    std::function<void(Outcome&)> start;
  } cases[] = {
      {"crlf in value", [&](Outcome& o) {
         // In this raw string the \r\n is still JSON escape text. It becomes a real line break
         // only once the JSON is parsed, so the refusal depends on looking at the parsed value.
         mgr_->StartPostRequest(Url("/ok"), "{}", R"({"X-A":"v\r\nHost: evil"})", OnText(o), OnFail(o));
       }},
      {"bad name", [&](Outcome& o) {
         mgr_->StartPostRequest2(Url("/ok"), WebRequestMgr::Dictionary{{"Bad Name", "v"}}, {}, OnText(o), OnFail(o));
       }},
      {"nul in value", [&](Outcome& o) {
         // The length 3 is needed: built from the literal alone, the string would end at the zero
         // byte and hold just "a".
         mgr_->StartGetRequest2(Url("/ok"), WebRequestMgr::Dictionary{{"X-A", std::string("a\0b", 3)}}, {}, OnText(o),
                                OnFail(o));
       }},
      {"null body", [&](Outcome& o) { mgr_->StartGetRequest(Url("/ok"), std::nullopt, "{}", OnText(o), OnFail(o)); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    log().Clear();
    {
      // Emptied under the lock, so that a method found afterwards can only come from a request
      // this case sent.
      std::lock_guard lock(mutex_);
      seen_ = {};
    }
    Outcome o;
    c.start(o);
    FramesUntil([] { return false; }, 50);
    EXPECT_FALSE(o.done());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "web request not sent"));
    EXPECT_TRUE(LastSeen().method.empty());  // the server saw nothing
  }
}

TEST_F(WebRequestTest, DestroyedManagerRunsNoCallback) {
  Outcome o;
  mgr_->StartHttpRequest(Url("/ok"), OnText(o), OnFail(o));
  // Destroyed before any frame has run, so the request has been started but its outcome has not
  // been delivered. Neither callback may run after that, although o is still alive to record it.
  engine::DestroyImmediate(mgr_->GetSceneObject());
  FramesUntil([] { return false; }, 100);
  EXPECT_FALSE(o.done());
}

}  // namespace
}  // namespace boot_test
