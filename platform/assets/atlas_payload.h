#pragma once
// The stored form of a sprite atlas: its sprite table and its page image in
// one payload (docs/asset-formats.md), all integers little-endian:
//
//   magic "SAT1" | u32 table length | table (JSON, UTF-8) | page (PNG)
//
// The table is {"pixelsPerUnit": 100, "sprites": [{"name": "coin",
// "rect": [x, y, width, height]}, ...]}, rectangles in page pixels with
// (0, 0) at the page's lower-left. tavrin-pack builds it from a description
// file that names the page image beside it ("image": "icons.png").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

struct AtlasPayloadParts {
  std::string_view table;
  std::span<const uint8_t> page;
};

// Throws FormatError for a payload that is not an atlas.
AtlasPayloadParts SplitAtlasPayload(std::span<const uint8_t> payload);
std::vector<uint8_t> JoinAtlasPayload(std::string_view table, std::span<const uint8_t> page);

}  // namespace assets
