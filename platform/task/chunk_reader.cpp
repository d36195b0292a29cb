/*
 * Runs queued reads one at a time on a single worker thread, which starts with the first read.
 * Start() puts a read in the job queue; the worker takes it, loops over its source, calls onChunk
 * and onEnd itself, and posts onMainThread to a second queue that a pre-frame hook empties. Each
 * queue has its own mutex, and callbacks run with neither held.
 */
#include "platform/task/chunk_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"

namespace task {
namespace {

class FileSource final : public ChunkSource {
 public:
  explicit FileSource(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      int err = errno != 0 ? errno : EISDIR;
      ::close(fd_);
      throw std::system_error(S_ISREG(st.st_mode) ? err : EISDIR, std::generic_category(), path);
    }
    // Taken once: reading stops when the position reaches this length even if the file has grown,
    // and a file that shrinks below the part still to be read ends as CutShort.
    length_ = static_cast<uint64_t>(st.st_size);
  }
  ~FileSource() override { ::close(fd_); }
  uint64_t Length() const override { return length_; }
  uint64_t Position() const override { return position_; }
  size_t Read(std::span<uint8_t> buffer) override {
    while (true) {
      ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n >= 0) {
        position_ += static_cast<uint64_t>(n);
        return static_cast<size_t>(n);
      }
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read");
    }
  }

 private:
  int fd_ = -1;
  uint64_t length_ = 0;
  uint64_t position_ = 0;
};

// One worker thread runs the reads in turn; main-thread results wait in a
// locked queue drained at the start of each frame.
class Worker {
 public:
  static Worker& Get() {
    static Worker worker;
    return worker;
  }

  void Enqueue(ChunkRead read) {
    // Done here on the calling thread, not on the worker, because `hook_` has no lock.
    EnsureMainHook();
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(read));
      ++running_;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  size_t Running() const { return running_.load(); }

  void PostToMain(std::function<void()> work) {
    std::lock_guard lock(mainMutex_);
    mainQueue_.push_back(std::move(work));
  }

  // Takes the whole queue under the lock and runs it outside, so the worker can post meanwhile;
  // such work waits for the next call.
  void DeliverMain() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mainMutex_);
      batch.swap(mainQueue_);
    }
    for (auto& work : batch) {
      try {
        work();
      } catch (const std::exception& e) {
        engine::EngineLog::Exception(e);
      }
    }
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void EnsureMainHook() {
    static const bool resetStep = [this] {
      // A reset forgets the hook id, so the next Enqueue() installs a new hook. The step itself is
      // registered only once.
      engine::AddResetStep([this] { hook_ = 0; });
      return true;
    }();
    (void)resetStep;
    if (hook_ == 0) hook_ = engine::FrameDriver::AddPreFrameHook([this] { DeliverMain(); });
  }

  void Run() {
    std::vector<uint8_t> buffer;
    while (true) {
      ChunkRead read;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // Tests the queue, not `stopping_`, so reads already queued still run before the
        // destructor's join returns.
        if (jobs_.empty()) return;
        read = std::move(jobs_.front());
        jobs_.pop_front();
      }
      RunOne(read, buffer);
      --running_;
    }
  }

  void RunOne(ChunkRead& read, std::vector<uint8_t>& buffer) {
    ChunkReadResult result;
    // At least one byte: a read into an empty buffer returns 0 and would look like a stream cut
    // short.
    buffer.resize(read.chunkBytes == 0 ? 1 : read.chunkBytes);
    try {
      const uint64_t length = read.source->Length();
      while (true) {
        size_t n = read.source->Read(buffer);
        result.bytesRead += n;
        const uint64_t position = read.source->Position();
        // With length 10 and 4-byte chunks, reads of 4, 4 and 2 bytes give positions 4, 8 and 10,
        // and the loop ends without a further read. An empty file is at 0 of 0, so it is Complete
        // and onChunk gets one empty span.
        if (n == 0 && position < length) {
          // Nothing more will come: waiting for the rest would never end.
          result.end = ChunkReadEnd::CutShort;
          break;
        }
        if (read.onChunk) read.onChunk(std::span<const uint8_t>(buffer.data(), n), position, length);
        if (position >= length) break;
      }
    } catch (const std::exception& e) {
      result.end = ChunkReadEnd::Failed;
      result.error = e.what();
    }
    // Releases the source before the end callbacks, so a file is already closed when they run.
    read.source.reset();
    if (read.onEnd) {
      // An exception leaving the thread function would end the process. It is dropped here, and
      // onMainThread is still posted.
      try {
        read.onEnd(result);
      } catch (...) {
      }
    }
    if (read.onMainThread) {
      PostToMain([done = std::move(read.onMainThread), result] { done(result); });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ChunkRead> jobs_;
  std::thread thread_;
  bool stopping_ = false;
  std::atomic<size_t> running_{0};

  std::mutex mainMutex_;
  std::deque<std::function<void()>> mainQueue_;
  int hook_ = 0;  // main thread only
};

}  // namespace

std::unique_ptr<ChunkSource> OpenFileSource(const std::string& path) { return std::make_unique<FileSource>(path); }

void ChunkReader::Start(ChunkRead read) {
  if (!read.source) throw std::invalid_argument("chunked read without a source");
  Worker::Get().Enqueue(std::move(read));
}

size_t ChunkReader::Running() { return Worker::Get().Running(); }

}  // namespace task
