#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
//
// Decoding is strict: the length must be a multiple of four, only the
// alphabet may appear, padding only at the end (at most two), and the unused
// low bits before the padding must be zero. Anything else is not Base64, so a
// damaged text is reported instead of being read as different bytes.
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Bytes are carried in std::string (any byte values).
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace text
