// The bundle decryption stream and the remote URL rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "boot/bundle_stream.h"
#include "boot/file_stream_decryption.h"
#include "boot/host_server_url.h"
#include "boot/remote_services.h"

namespace boot_test {
namespace {

using namespace GameFramework::CoreSystem;

class BundleStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number in the name keeps test processes that run at the same time from
    // overwriting each other's file.
    path_ = std::filesystem::temp_directory_path() / ("tavrin-bundle-stream-" + std::to_string(::getpid()));
    // The length is chosen not to be a multiple of the 1024 buffer. 2500 is 2 × 1024 + 452, so the
    // last read is a short one.
    plain_.resize(2500);
    for (size_t i = 0; i < plain_.size(); ++i) plain_[i] = static_cast<uint8_t>(i * 31 + 7);
    std::vector<uint8_t> stored = plain_;
    // XOR with the same key undoes itself, so a stream that applies KEY to each stored byte must
    // give back plain_.
    for (auto& b : stored) b ^= BundleStream::KEY;
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), stored.size());
  }
  void TearDown() override { std::filesystem::remove(path_); }

  std::filesystem::path path_;
  std::vector<uint8_t> plain_;
};

TEST_F(BundleStreamTest, AnyBufferSizeDecodesTheWholeFile) {
  // The sizes cover single bytes, a size that does not divide the file, one byte short of the
  // whole, exactly the whole, and more than the whole. With 2499 the second read delivers a single
  // byte.
  for (int64_t size : {1, 7, 1024, 2499, 2500, 4096}) {
    SCOPED_TRACE(size);
    BundleStream stream(path_.string());
    ASSERT_TRUE(stream.IsOpen());
    std::vector<uint8_t> decoded;
    // The buffer is 8 bytes longer than a read and data is written from offset 4. The four bytes
    // in front keep the value 0xEE unless the stream ignores the offset.
    std::vector<uint8_t> buffer(static_cast<size_t>(size) + 8, 0xEE);
    int64_t read;
    while ((read = stream.Read(buffer.data(), 4, size)) > 0) {
      decoded.insert(decoded.end(), buffer.begin() + 4, buffer.begin() + 4 + read);
      // Bytes outside what was delivered are left alone.
      for (int64_t i = 0; i < 4; ++i) ASSERT_EQ(buffer[i], 0xEE);
    }
    EXPECT_EQ(read, 0);
    EXPECT_EQ(decoded, plain_);
  }
}

TEST_F(BundleStreamTest, ShortReadAtTheEndDecodesOnlyTheBytesRead) {
  BundleStream stream(path_.string());
  std::vector<uint8_t> buffer(1024, 0x55);
  ASSERT_EQ(stream.Read(buffer.data(), 0, 1024), 1024);
  ASSERT_EQ(stream.Read(buffer.data(), 0, 1024), 1024);
  // The two full reads have overwritten the buffer, so it is filled again. Otherwise the untouched
  // tail could not be told from old data.
  std::fill(buffer.begin(), buffer.end(), 0x55);
  ASSERT_EQ(stream.Read(buffer.data(), 0, 1024), 452);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 452, plain_.begin() + 2048));
  EXPECT_TRUE(std::all_of(buffer.begin() + 452, buffer.end(), [](uint8_t b) { return b == 0x55; }));
}

TEST_F(BundleStreamTest, DecryptionHookHandsOutABundleStreamWithA1024Buffer) {
  FileStreamDecryption decryption;
  auto result = decryption.LoadBundle({path_.string(), 0, "x.bundle"});
  ASSERT_NE(dynamic_cast<BundleStream*>(result.stream.get()), nullptr);
  EXPECT_EQ(result.managedReadBufferSize, 1024);
  EXPECT_EQ(FileStreamDecryption::GetManagedReadBufferSize(), 1024);
  // A missing file still yields a stream object, not null, so callers must ask IsOpen before
  // reading.
  auto missing = decryption.LoadBundleAsync({path_.string() + ".none", 0, "x.bundle"});
  EXPECT_FALSE(missing.stream->IsOpen());
}

TEST(HostServerUrlTest, PlatformTable) {
  using engine::RuntimePlatform;
  // Android and iPhone addresses end at the package name, while WebGL adds the version folder
  // below the same path. The desktop platforms, the editor included, use the PC folder with the
  // version.
  struct Case {
    RuntimePlatform platform;
    const char* url;
  } cases[] = {
      {RuntimePlatform::Android, "http://h:1/StreamingAssets/brava/P"},
      {RuntimePlatform::IPhone, "http://h:1/StreamingAssets/brava/P"},
      {RuntimePlatform::WebGL, "http://h:1/StreamingAssets/brava/P/1.0.0"},
      {RuntimePlatform::WindowsPlayer, "http://h:1/PC/P/1.0.0"},
      {RuntimePlatform::LinuxPlayer, "http://h:1/PC/P/1.0.0"},
      {RuntimePlatform::OSXEditor, "http://h:1/PC/P/1.0.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostServerURL(c.platform, "http://h:1", "P"), c.url);
  // A missing host concatenates as nothing.
  EXPECT_EQ(HostServerURL(RuntimePlatform::Android, "", "P"), "/StreamingAssets/brava/P");
  RemoteServices remote("http://a", "http://b");
  EXPECT_EQ(remote.GetRemoteMainURL("f.bundle"), "http://a/f.bundle");
  EXPECT_EQ(remote.GetRemoteFallbackURL("f.bundle"), "http://b/f.bundle");
}

}  // namespace
}  // namespace boot_test
