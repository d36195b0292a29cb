#include "platform/assets/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace assets {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  uLong value = crc;
  // zlib takes a uInt length; feed larger buffers in pieces.
  constexpr size_t kPiece = std::numeric_limits<uInt>::max() / 2;
  while (!bytes.empty()) {
    size_t n = std::min(bytes.size(), kPiece);
    value = crc32(value, bytes.data(), static_cast<uInt>(n));
    bytes = bytes.subspan(n);
  }
  return static_cast<uint32_t>(value);
}

std::string FormatCrc(uint32_t crc) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i) {
    out[i] = kHex[crc & 0xF];
    crc >>= 4;
  }
  return out;
}

std::optional<uint32_t> ParseCrc(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value << 4 | digit;
  }
  return value;
}

}  // namespace assets
