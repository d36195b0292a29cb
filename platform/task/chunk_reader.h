#pragma once
// Chunked reads of a stream on a worker thread, with an optional result
// delivered on the main thread.
//
// A read is set up on the calling thread (the source is already open, so an
// open failure reaches the caller), then runs on the worker: each chunk is
// read into one reused buffer and handed to onChunk there, one chunk after
// the other. The read ends when the source's length is reached, when a read
// returns nothing before it (a stream cut short), or when a read throws.
// onEnd runs on the worker with how it ended; onMainThread (when set) then
// runs on the main thread at the start of a later frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace task {

// What a chunked read reads from.
class ChunkSource {
 public:
  virtual ~ChunkSource() = default;
  virtual uint64_t Length() const = 0;
  virtual uint64_t Position() const = 0;
  // Up to buffer.size() bytes; 0 at the end. Throws on a read error.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
};

// A file opened for reading. Throws std::system_error (with the platform's
// message) when it cannot be opened.
std::unique_ptr<ChunkSource> OpenFileSource(const std::string& path);

enum class ChunkReadEnd {
  Complete,  // the position reached the length
  CutShort,  // a read returned nothing before the length was reached
  Failed,    // a read threw; the message is in `error`
};

struct ChunkReadResult {
  ChunkReadEnd end = ChunkReadEnd::Complete;
  uint64_t bytesRead = 0;
  std::string error;
};

struct ChunkRead {
  std::unique_ptr<ChunkSource> source;
  size_t chunkBytes = 256 * 1024;
  // Worker thread: the bytes of one read, and the position after it.
  std::function<void(std::span<const uint8_t> bytes, uint64_t position, uint64_t length)> onChunk;
  // Worker thread, once.
  std::function<void(const ChunkReadResult&)> onEnd;
  // Main thread, once, after onEnd.
  std::function<void(const ChunkReadResult&)> onMainThread;
};

class ChunkReader {
 public:
  // Queues the read on the worker. An exception from onChunk ends the read
  // as Failed.
  static void Start(ChunkRead read);
  // Reads queued or running (any thread).
  static size_t Running();
};

}  // namespace task
