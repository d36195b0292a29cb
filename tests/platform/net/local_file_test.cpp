/*
 * Reads local files through HttpRequest and checks the result, text, error and progress it
 * reports. The fixture gives each test its own temporary folder with a small config file and a
 * file whose path holds spaces, and deletes the folder afterwards. A test sends a request and then
 * drives it with HttpService::Poll, directly or through PollUntilDone, since nothing completes
 * inside Send. One test sets a loopback HTTP server beside a local file to show that both report
 * the same error for an unwritable target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "loopback_server.h"
#include "platform/net/http_request.h"
#include "platform/net/http_service.h"
#include "platform/net/local_file_url.h"
#include "poll_helpers.h"

namespace {

namespace fs = std::filesystem;
using net::RequestResult;
using net::testing::PollUntilDone;

class LocalFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs in parallel from sharing, or deleting, one
    // another's folder.
    dir = fs::temp_directory_path() / ("net-local-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "with space");
    Write(dir / "config.versioncfg", "{\"HostServer\":\"x\"}");
    Write(dir / "with space" / "a b.txt", "spaced");
  }
  void TearDown() override { fs::remove_all(dir); }

  static void Write(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read right after. Binary mode keeps the byte count exact for the size checks.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that failed to open gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
};

TEST_F(LocalFileTest, ReadsFileUrlsOnALaterPoll) {
  const std::string path = (dir / "config.versioncfg").string();
  const std::string spaced = (dir / "with space" / "a b.txt").string();
  struct Case {
    std::string url;
    std::string body;
  };
  // The last two rows name the same file, once with plain spaces and once percent-encoded, so both
  // spellings have to reach it.
  const Case cases[] = {
      {"file://" + path, "{\"HostServer\":\"x\"}"},
      {"jar:file://" + path, "{\"HostServer\":\"x\"}"},
      {"file://localhost" + path, "{\"HostServer\":\"x\"}"},
      {path, "{\"HostServer\":\"x\"}"},  // a joined streaming-assets path, no scheme
      {"file://" + spaced, "spaced"},
      {"file://" + (dir / "with%20space" / "a%20b.txt").string(), "spaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    net::HttpRequest request(c.url);
    ASSERT_TRUE(request.Send());
    EXPECT_FALSE(request.IsDone());  // never inside Send
    PollUntilDone(request);
    EXPECT_EQ(request.Result(), RequestResult::Success) << request.Error();
    EXPECT_EQ(request.Text(), c.body);
    // Counts bytes of the body: 18 for the config text, 6 for "spaced".
    EXPECT_EQ(request.DownloadedBytes(), c.body.size());
  }
}

TEST_F(LocalFileTest, MissingOrUnreadableFileIsAConnectionError) {
  struct Case {
    std::string url;
    const char* errorFragment;
  };
  // The last row is a folder that does exist, so a test for existence alone would not produce the
  // expected message.
  const Case cases[] = {
      {"file://" + (dir / "absent.txt").string(), "not found"},
      {"jar:file://" + (dir / "absent.txt").string(), "not found"},
      {"file://" + dir.string(), "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    net::HttpRequest request(c.url);
    request.Send();
    EXPECT_FALSE(request.IsDone());
    PollUntilDone(request);
    EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
    EXPECT_NE(request.Error().find(c.errorFragment), std::string::npos) << request.Error();
    EXPECT_NE(request.Error().find(dir.string()), std::string::npos) << "the error names the path";
    EXPECT_TRUE(request.Text().empty());
  }
}

TEST_F(LocalFileTest, LargeFileIsReadOverSeveralPolls) {
  // 9437187 bytes. The odd size is no multiple of an even block size, so the final read has to
  // cope with a short tail.
  const std::string big(9 * 1024 * 1024 + 3, 'z');
  Write(dir / "big.bin", big);
  net::HttpRequest request("file://" + (dir / "big.bin").string());
  request.Send();
  net::HttpService::Poll();
  EXPECT_FALSE(request.IsDone());
  EXPECT_GT(request.DownloadProgress(), 0.0f);
  EXPECT_LT(request.DownloadProgress(), 1.0f);
  // Counts only the polls made here, after the one above, so the whole read takes at least three.
  EXPECT_GT(PollUntilDone(request), 1);
  EXPECT_EQ(request.Text().size(), big.size());
}

TEST_F(LocalFileTest, DownloadFileReceivesTheBody) {
  const fs::path target = dir / "copy.txt";
  net::HttpRequest request("file://" + (dir / "config.versioncfg").string());
  request.SetDownloadFile(target.string());
  request.Send();
  PollUntilDone(request);
  ASSERT_EQ(request.Result(), RequestResult::Success) << request.Error();
  EXPECT_EQ(Read(target), "{\"HostServer\":\"x\"}");
  // With a download file set, the body goes there and is not kept as text.
  EXPECT_TRUE(request.Text().empty());
}

TEST_F(LocalFileTest, UnwritableDownloadFileIsADataProcessingError) {
  net::testing::LoopbackServer server;
  server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  server.Start();
  // The parent folder is never created, so the target cannot be opened whichever source supplies
  // the body.
  const std::string unwritable = (dir / "no-such-folder" / "out.bin").string();
  for (const std::string& url : {"file://" + (dir / "config.versioncfg").string(), server.Url("/ok")}) {
    SCOPED_TRACE(url);
    net::HttpRequest request(url);
    request.SetDownloadFile(unwritable);
    request.Send();
    EXPECT_FALSE(request.IsDone());
    PollUntilDone(request);
    EXPECT_EQ(request.Result(), RequestResult::DataProcessingError);
    EXPECT_NE(request.Error().find("out.bin"), std::string::npos) << request.Error();
  }
}

TEST(LocalFileUrl, NetworkUrlsAreNotLocal) {
  EXPECT_FALSE(net::LocalPathFromUrl("http://example.test/a").has_value());
  EXPECT_FALSE(net::LocalPathFromUrl("https://example.test/a").has_value());
  EXPECT_FALSE(net::LocalPathFromUrl("relative/path").has_value());
  // The scheme matches in any letter case, and the path keeps its leading slash.
  EXPECT_EQ(net::LocalPathFromUrl("FILE:///x/y"), "/x/y");
  // Only a percent sign with two hex digits is decoded; "%zz" and the cut-off "%4" pass through
  // unchanged.
  EXPECT_EQ(net::PercentDecoded("a%20b%zz%4"), "a b%zz%4");
}

}  // namespace
