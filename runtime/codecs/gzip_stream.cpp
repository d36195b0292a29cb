#include "runtime/codecs/gzip_stream.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>

namespace codecs {
namespace {

constexpr int kLevel = 6;  // the level zlib's default stands for
// Deflate cannot expand more than about 1032:1, so no member of an n-byte
// stream can give more than this many bytes per input byte.
constexpr size_t kMaxExpansion = 1032;
constexpr size_t kGzipMinMember = 18;  // header 10, empty block 2, trailer 8

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One of each per thread: allocating a compressor costs more than a small
// text takes to compress, and they are not safe to share between threads.
libdeflate_compressor& Compressor() {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> c(libdeflate_alloc_compressor(kLevel));
  if (!c) throw std::bad_alloc();
  return *c;
}

libdeflate_decompressor& Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
  if (!d) throw std::bad_alloc();
  return *d;
}

// The size the trailer of the last member states (modulo 2^32), as a first
// guess at the output size; a hostile trailer is bounded by the caller.
size_t StatedSize(std::string_view stream) {
  if (stream.size() < kGzipMinMember) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(stream.data() + stream.size() - 4);
  return size_t{p[0]} | size_t{p[1]} << 8 | size_t{p[2]} << 16 | size_t{p[3]} << 24;
}

std::runtime_error TooLarge(size_t max_output) {
  return std::runtime_error("the decompressed text exceeds " + std::to_string(max_output) + " bytes");
}

}  // namespace

std::string GzipBytes(std::string_view bytes) {
  libdeflate_compressor& c = Compressor();
  std::string out(libdeflate_gzip_compress_bound(&c, bytes.size()), '\0');
  const size_t n = libdeflate_gzip_compress(&c, bytes.data(), bytes.size(), out.data(), out.size());
  if (n == 0) throw std::runtime_error("gzip compression failed");
  out.resize(n);
  return out;
}

std::string GunzipBytes(std::string_view stream, size_t max_output) {
  std::string out;
  if (stream.empty()) return out;
  libdeflate_decompressor& d = Decompressor();
  const size_t bound = stream.size() > SIZE_MAX / kMaxExpansion ? SIZE_MAX : stream.size() * kMaxExpansion;
  const size_t limit = std::min(max_output, bound);
  // Start at the size the trailer states; members that turn out larger are
  // decoded again into a buffer twice the size, up to the limit.
  size_t capacity = std::min(std::max<size_t>(StatedSize(stream), 64), limit);
  out.resize(capacity);
  size_t used = 0;
  size_t in = 0;
  while (in < stream.size()) {
    size_t consumed = 0, produced = 0;
    const libdeflate_result rc = libdeflate_gzip_decompress_ex(&d, stream.data() + in, stream.size() - in,
                                                               out.data() + used, out.size() - used, &consumed,
                                                               &produced);
    if (rc == LIBDEFLATE_INSUFFICIENT_SPACE) {
      if (out.size() >= limit) {
        if (limit == max_output) throw TooLarge(max_output);
        throw std::runtime_error("not a valid gzip stream: it expands beyond what deflate can give");
      }
      out.resize(std::min(std::max(out.size() * 2, used + 64), limit));
      continue;
    }
    if (rc != LIBDEFLATE_SUCCESS) {
      if (in == 0) throw std::runtime_error("not a valid gzip stream (damaged or ends early)");
      throw std::runtime_error("the bytes after a gzip member are not a whole, sound member");
    }
    in += consumed;
    used += produced;
  }
  out.resize(used);
  return out;
}

}  // namespace codecs
