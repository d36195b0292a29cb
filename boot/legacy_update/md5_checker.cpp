/*
 * Computes upper-case MD5 text for files, either in a blocking read loop or from chunks that a
 * ChunkReader delivers to callbacks. The asynchronous form keeps its digest context, progress and
 * result in a Shared block that the callbacks co-own, so that block can outlive the checker. A
 * caller starts AsyncCheck, polls CompleteState until it reads Completed, then takes GetMD5, where
 * an empty string means that no digest was obtained.
 */
#include "boot/legacy_update/md5_checker.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

struct DigestFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestFree>;

Digest NewDigest() {
  Digest ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 unavailable");
  return ctx;
}

// MD5 yields 16 bytes, so Hex returns 32 characters. The context takes no further data after this
// unless it is initialised again.
std::string FinishDigest(EVP_MD_CTX* ctx) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx, out, &size) != 1) throw std::runtime_error("MD5 failed");
  return MD5Checker::Hex(out, size);
}

// An embedded NUL would cut the path short in any C-string file call and name a different file, so
// it is refused before opening.
void CheckPath(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    throw std::invalid_argument("<" + path + ">, 不存在: " + (path.empty() ? "empty path" : "illegal characters in path"));
  }
}

// "{0:P0}": a whole percentage.
std::string PercentText(float progress) {
  // Rounds to the nearest whole, halves away from zero: 0.125 gives "13%" and 0.121 gives "12%".
  return std::to_string(static_cast<long long>(std::llround(static_cast<double>(progress) * 100))) + "%";
}

// Synchronous digest of a stream read in chunks until a read returns nothing.
std::string DigestFile(const std::string& path, int64_t* bytes) {
  CheckPath(path);
  std::unique_ptr<task::ChunkSource> source;
  try {
    source = task::OpenFileSource(path);
  } catch (const std::system_error& e) {
    throw std::runtime_error("读取文件 " + path + " ,MD5失败: " + e.code().message());
  }
  // This is the length the source reports on opening, set before any byte is read, so it is filled
  // in even when the digest then fails.
  if (bytes) *bytes = static_cast<int64_t>(source->Length());
  try {
    Digest ctx = NewDigest();
    std::vector<uint8_t> buffer(MD5Checker::kBufferBytes);
    while (size_t n = source->Read(buffer)) EVP_DigestUpdate(ctx.get(), buffer.data(), n);
    return FinishDigest(ctx.get());
  } catch (const std::exception& e) {
    throw std::runtime_error("读取文件 " + path + " ,MD5失败: " + e.what());
  }
}

}  // namespace

// State touched by the worker while the checker may already be dropped.
struct MD5Checker::Shared {
  // A checker that was never started reads as Completed with an empty md5, so the state alone does
  // not prove success.
  std::atomic<AsyncCheckState> state{AsyncCheckState::Completed};
  std::atomic<float> progress{0};
  mutable std::mutex md5Mutex;
  std::string md5;
  Digest digest;
  AsyncCheckHeadler onProgress;
};

MD5Checker::MD5Checker() : shared_(std::make_shared<Shared>()) {}

// The high four bits come first and leading zeros stay: byte 0x0A becomes "0A".
std::string MD5Checker::Hex(const unsigned char* digest, size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}

void MD5Checker::AsyncCheck(const std::string& path) {
  shared_->state.store(AsyncCheckState::Checking, std::memory_order_release);
  CheckPath(path);
  std::unique_ptr<task::ChunkSource> source;
  try {
    source = task::OpenFileSource(path);
  } catch (const std::system_error& e) {
    throw std::runtime_error("读取文件" + path + " ,MD5失败: " + e.code().message());
  }
  AsyncCheck(std::move(source));
}

void MD5Checker::AsyncCheck(std::unique_ptr<task::ChunkSource> source) {
  std::shared_ptr<Shared> s = shared_;
  s->state.store(AsyncCheckState::Checking, std::memory_order_release);
  s->digest = NewDigest();
  // The handler is copied so that the worker never touches the checker itself; changing
  // AsyncCheckProgress later affects the next check, not this one.
  s->onProgress = AsyncCheckProgress;
  task::ChunkRead read;
  read.source = std::move(source);
  read.chunkBytes = kBufferBytes;
  read.onChunk = [s](std::span<const uint8_t> bytes, uint64_t position, uint64_t length) {
    EVP_DigestUpdate(s->digest.get(), bytes.data(), bytes.size());
    // Position 262144 of 600000 reports "44%". A position equal to the length raises no Checking
    // event, and the test also keeps a zero length out of the division.
    if (position < length) {
      float progress = static_cast<float>(position) / static_cast<float>(length);
      s->progress.store(progress, std::memory_order_relaxed);
      if (s->onProgress) s->onProgress(AsyncCheckEventArgs(AsyncCheckState::Checking, PercentText(progress)));
    }
  };
  read.onEnd = [s](const task::ChunkReadResult& result) {
    std::string md5;
    // Any other end leaves md5 empty, and so does an exception from FinishDigest, which is
    // swallowed here so that the state below is still published.
    if (result.end == task::ChunkReadEnd::Complete) {
      try {
        md5 = FinishDigest(s->digest.get());
      } catch (...) {
      }
      s->progress.store(1, std::memory_order_relaxed);
    }
    s->digest.reset();
    {
      std::lock_guard lock(s->md5Mutex);
      s->md5 = md5;
    }
    // Published after the digest: a reader that sees Completed sees it.
    s->state.store(AsyncCheckState::Completed, std::memory_order_release);
    // Raised after the state is stored, so a handler that asks CompleteState sees Completed. A
    // failed check raises no event and has to be found by polling.
    if (!md5.empty() && s->onProgress) s->onProgress(AsyncCheckEventArgs(AsyncCheckState::Completed, md5));
  };
  task::ChunkReader::Start(std::move(read));
}

std::string MD5Checker::Check(const std::string& path, int64_t& bytes) { return DigestFile(path, &bytes); }

std::string MD5Checker::Check_Stream(const std::string& path) { return DigestFile(path, nullptr); }

// The acquire pairs with the release store in onEnd, which makes the finished md5 visible to
// whoever reads Completed.
AsyncCheckState MD5Checker::CompleteState() const { return shared_->state.load(std::memory_order_acquire); }

float MD5Checker::Progress() const { return shared_->progress.load(std::memory_order_relaxed); }

std::string MD5Checker::GetMD5() const {
  std::lock_guard lock(shared_->md5Mutex);
  return shared_->md5;
}
