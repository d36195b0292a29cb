#include "runtime/codecs/gzip_stream.h"

#include <algorithm>
#include <cstdint>

#include <zlib.h>

#include <climits>
#include <stdexcept>

namespace codecs {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 15-bit window, gzip wrapper
constexpr size_t kChunk = 64 * 1024;

std::runtime_error ZlibError(const char* what, const z_stream& zs, int code) {
  std::string text = what;
  text += ": ";
  text += zs.msg ? zs.msg : zError(code);
  return std::runtime_error(text);
}

// zlib counts in uInt; feed large inputs in slices.
void FeedInput(z_stream& zs, const unsigned char*& next, size_t& left) {
  if (zs.avail_in != 0 || left == 0) return;
  uInt slice = left > UINT_MAX ? UINT_MAX : static_cast<uInt>(left);
  zs.next_in = const_cast<Bytef*>(next);
  zs.avail_in = slice;
  next += slice;
  left -= slice;
}

struct DeflateGuard {
  z_stream* zs;
  ~DeflateGuard() { deflateEnd(zs); }
};
struct InflateGuard {
  z_stream* zs;
  ~InflateGuard() { inflateEnd(zs); }
};

}  // namespace

std::string GzipBytes(std::string_view bytes) {
  z_stream zs{};
  int rc = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  if (rc != Z_OK) throw ZlibError("gzip compressor start failed", zs, rc);
  DeflateGuard guard{&zs};
  auto next = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t left = bytes.size();
  std::string out;
  out.reserve(deflateBound(&zs, static_cast<uLong>(bytes.size() > ULONG_MAX ? ULONG_MAX : bytes.size())));
  char buffer[kChunk];
  do {
    FeedInput(zs, next, left);
    int flush = (left == 0) ? Z_FINISH : Z_NO_FLUSH;
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = kChunk;
    rc = deflate(&zs, flush);
    if (rc == Z_STREAM_ERROR) throw ZlibError("gzip compression failed", zs, rc);
    out.append(buffer, kChunk - zs.avail_out);
  } while (rc != Z_STREAM_END);
  return out;
}

std::string GunzipBytes(std::string_view stream, size_t max_output) {
  std::string out;
  if (stream.empty()) return out;
  // Text compresses several times over: start near the final size.
  const size_t cap = max_output == SIZE_MAX ? max_output : max_output + 1;
  out.resize(std::min(cap, stream.size() * 4 + kChunk));
  z_stream zs{};
  int rc = inflateInit2(&zs, kGzipWindowBits);
  if (rc != Z_OK) throw ZlibError("gzip decompressor start failed", zs, rc);
  InflateGuard guard{&zs};
  auto next = reinterpret_cast<const unsigned char*>(stream.data());
  size_t left = stream.size();
  size_t used = 0;
  for (;;) {
    FeedInput(zs, next, left);
    // Inflate straight into the output's spare room; one byte more than the
    // cap may be written so that going over it is seen.
    if (out.size() - used < kChunk) out.resize(std::min(std::max(out.size() * 2, used + kChunk), cap));
    const size_t room = out.size() - used;
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    zs.avail_out = static_cast<uInt>(std::min<size_t>(room, UINT32_MAX));
    const uInt before = zs.avail_out;
    rc = inflate(&zs, Z_NO_FLUSH);
    used += before - zs.avail_out;
    if (used > max_output)
      throw std::runtime_error("the decompressed text exceeds " + std::to_string(max_output) + " bytes");
    if (rc == Z_STREAM_END) {
      if (zs.avail_in == 0 && left == 0) {
        out.resize(used);
        return out;
      }
      // More bytes follow: they must form another member.
      rc = inflateReset(&zs);
      if (rc != Z_OK) throw ZlibError("gzip decompression failed", zs, rc);
      continue;
    }
    if (rc == Z_BUF_ERROR && zs.avail_in == 0 && left == 0)
      throw std::runtime_error("the gzip stream ends early");
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      if (rc == Z_MEM_ERROR) throw std::bad_alloc();
      throw ZlibError("not a valid gzip stream", zs, rc);
    }
  }
}

}  // namespace codecs
