// The MD5 checker: digests read in 256 KiB chunks on the worker thread,
// progress, the error texts, and streams that end or fail early.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "boot/legacy_update/md5_checker.h"
#include "platform/engine/testing.h"

namespace {

namespace fs = std::filesystem;

// Every test gets its own directory, named from the process id and the test name, so runs side by
// side do not overwrite each other's files. Tests start a check on a file or a source, wait with
// WaitDone, then compare the result with a synchronous digest or a fixed text.
class Md5CheckerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = fs::temp_directory_path() / ("tavrin-md5-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    EngineTest::TearDown();
  }
  // The stream is a temporary, so the file is flushed and closed before the path is returned. Size
  // 0 leaves an empty file.
  std::string Write(const std::string& name, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  // The worker runs on its own; the main thread only polls. Bounded.
  static void WaitDone(const MD5Checker& checker) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (checker.CompleteState() == AsyncCheckState::Checking && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }
  fs::path dir_;
};

TEST_F(Md5CheckerTest, DigestsAtChunkBoundaries) {
  struct Row {
    size_t size;
    const char* md5;  // md5sum of the same bytes
    int chunks;
  };
  // Expected digests come from the synchronous form, which the first row pins.
  const Row rows[] = {{0, "D41D8CD98F00B204E9800998ECF8427E", 1}, {512 * 1024, nullptr, 2}, {512 * 1024 + 1, nullptr, 3}};
  for (const Row& row : rows) {
    const std::string path = Write("f" + std::to_string(row.size), row.size);
    MD5Checker checker;
    std::vector<std::string> events;
    // Set before AsyncCheck, so that the first chunk's event cannot be missed.
    checker.AsyncCheckProgress = [&events](const AsyncCheckEventArgs& e) { events.push_back(e.Value()); };
    checker.AsyncCheck(path);
    WaitDone(checker);
    ASSERT_EQ(checker.CompleteState(), AsyncCheckState::Completed);
    // Starts at -1 so that the empty file's row proves Check really wrote 0.
    int64_t bytes = -1;
    const std::string sync = MD5Checker::Check(path, bytes);
    EXPECT_EQ(bytes, static_cast<int64_t>(row.size));
    if (row.md5) {
      EXPECT_EQ(sync, row.md5);
    }
    EXPECT_EQ(checker.GetMD5(), sync) << row.size;
    EXPECT_EQ(MD5Checker::Check_Stream(path), sync);
    EXPECT_EQ(checker.Progress(), 1.0f);
    ASSERT_EQ(events.size(), static_cast<size_t>(row.chunks)) << row.size;
    // The last event carries the digest, not a percentage: 512 KiB gives "50%" and then the MD5
    // text.
    EXPECT_EQ(events.back(), sync);
    if (row.size == 512 * 1024) {
      EXPECT_EQ(events[0], "50%");
    }
  }
}

// A source whose reads come short, or stop before the announced length.
class ShortSource : public task::ChunkSource {
 public:
  ShortSource(std::string bytes, uint64_t announced, size_t perRead)
      : bytes_(std::move(bytes)), announced_(announced), perRead_(perRead) {}
  uint64_t Length() const override { return announced_; }
  uint64_t Position() const override { return position_; }
  size_t Read(std::span<uint8_t> buffer) override {
    // The third term stops at the end of the content: 1000 bytes at 400 a read give 400, 400, 200
    // and then 0. The position never passes the size, so the unsigned subtraction cannot wrap.
    size_t n = std::min({buffer.size(), perRead_, bytes_.size() - static_cast<size_t>(position_)});
    std::memcpy(buffer.data(), bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string bytes_;
  uint64_t announced_;
  size_t perRead_;
  uint64_t position_ = 0;
};

TEST_F(Md5CheckerTest, ShortReadsStillDigestTheExactContent) {
  std::string bytes(300000, 'x');
  MD5Checker checker;
  // 300000 bytes exceed one chunk of 262144, and no read returns more than 1000, so digesting a
  // whole buffer instead of the returned count would change the result.
  checker.AsyncCheck(std::make_unique<ShortSource>(bytes, bytes.size(), 1000));
  WaitDone(checker);
  const std::string path = dir_ / "x";
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(checker.GetMD5(), MD5Checker::Check_Stream(path));
}

TEST_F(Md5CheckerTest, AStreamCutShortEndsDamagedInsteadOfWaiting) {
  MD5Checker checker;
  checker.AsyncCheck(std::make_unique<ShortSource>(std::string(1000, 'x'), 5000, 400));
  WaitDone(checker);
  // Completed only says that the check is over. The empty digest is what marks the failure, here
  // after 1000 of the 5000 announced bytes.
  EXPECT_EQ(checker.CompleteState(), AsyncCheckState::Completed);
  EXPECT_EQ(checker.GetMD5(), "");
}

TEST_F(Md5CheckerTest, OpenErrorsCarryThePathAndTheReason) {
  MD5Checker checker;
  const std::string missing = (dir_ / "missing.bundle").string();
  try {
    checker.AsyncCheck(missing);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "读取文件" + missing + " ,MD5失败: No such file or directory");
  }
  // Left at Checking: the caller must not poll a check that raised.
  EXPECT_EQ(checker.CompleteState(), AsyncCheckState::Checking);
  int64_t bytes = 0;
  try {
    MD5Checker::Check(missing, bytes);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The synchronous text has a space before the path and the asynchronous one has none; both are
    // compared exactly.
    EXPECT_EQ(std::string(e.what()), "读取文件 " + missing + " ,MD5失败: No such file or directory");
  }
  // An empty path raises a logic error, which a handler for std::runtime_error would not catch.
  EXPECT_THROW(MD5Checker::Check_Stream(""), std::invalid_argument);
  try {
    MD5Checker().AsyncCheck("");
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).rfind("<>, 不存在: ", 0), 0u);
  }
}

}  // namespace
