#pragma once
// One-shot gzip (RFC 1952) compression and decompression of whole buffers in
// memory. The save texts are small enough to be held whole, so a whole-buffer
// codec (libdeflate) is used rather than a streaming one.
#include <cstddef>
#include <string>
#include <string_view>

namespace codecs {

// A complete gzip stream of the bytes at the default level (6). Throws
// std::runtime_error when the compressor fails.
std::string GzipBytes(std::string_view bytes);

// The bytes of a gzip stream (one or more members, read to their end). Throws
// std::runtime_error on a damaged or truncated stream, on trailing bytes that
// are not another member, and when the output would exceed max_output bytes.
// An empty input is an empty stream and gives no bytes.
std::string GunzipBytes(std::string_view stream, size_t max_output);

}  // namespace codecs
