/*
 * Splits a sprite atlas payload into table and page, and joins them again, with an 8-byte header
 * of magic and table length in front.
 */
#include "platform/assets/atlas_payload.h"

#include <cstring>

#include "platform/assets/format_error.h"

namespace assets {
namespace {
constexpr char kMagic[4] = {'S', 'A', 'T', '1'};
constexpr size_t kHeader = 8;
}  // namespace

AtlasPayloadParts SplitAtlasPayload(std::span<const uint8_t> payload) {
  if (payload.size() < kHeader || std::memcmp(payload.data(), kMagic, 4) != 0)
    throw FormatError("not a sprite atlas (no SAT1 header)");
  const uint32_t length = uint32_t{payload[4]} | (uint32_t{payload[5]} << 8) | (uint32_t{payload[6]} << 16) |
                          (uint32_t{payload[7]} << 24);
  // Subtracting cannot wrap, since at least 8 bytes are present. A 20-byte payload allows a table
  // of up to 12 bytes, which leaves the page empty.
  if (length > payload.size() - kHeader) throw FormatError("the atlas's sprite table runs past the payload");
  // Both parts are views into the payload, so the caller must keep it alive while using them.
  return {{reinterpret_cast<const char*>(payload.data() + kHeader), length}, payload.subspan(kHeader + length)};
}

std::vector<uint8_t> JoinAtlasPayload(std::string_view table, std::span<const uint8_t> page) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  const auto length = static_cast<uint32_t>(table.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), page.begin(), page.end());
  return out;
}

}  // namespace assets
