#pragma once
// CRC-32 as zlib computes it, and its 8-digit lower-case hex text form.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace assets {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
inline uint32_t Crc32(std::string_view text, uint32_t crc = 0) {
  return Crc32(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), crc);
}

// Feeds a file through in pieces (downloads, streamed reads).
class Crc32Accumulator {
 public:
  void Update(std::span<const uint8_t> bytes) { crc_ = Crc32(bytes, crc_); }
  uint32_t Value() const { return crc_; }

 private:
  uint32_t crc_ = 0;
};

std::string FormatCrc(uint32_t crc);
// Exactly 8 lower-case hex digits; anything else is not a CRC text.
std::optional<uint32_t> ParseCrc(std::string_view text);

}  // namespace assets
