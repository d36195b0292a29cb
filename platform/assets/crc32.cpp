#include "platform/assets/crc32.h"

#include <libdeflate.h>

namespace assets {

// libdeflate's CRC-32 is zlib's (same polynomial, start and final XOR), with
// carry-less multiplication where the processor has it: downloads are summed
// as they arrive and bundles on every load.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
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
