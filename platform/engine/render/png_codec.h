#pragma once
// PNG in and out (libpng), as 8-bit RGBA rows with row 0 at the bottom: the
// order textures keep their pixels in.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, bottom row first
};

// Images above this many pixels a side are refused before any pixel memory
// is taken, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxImageSide = 8192;

// Any PNG colour type and depth becomes 8-bit RGBA. Null with a reason in
// *error for data that is not a whole, valid PNG.
std::optional<RgbaImage> DecodePng(std::span<const uint8_t> data, std::string* error);
// An 8-bit RGBA PNG of the image; empty with a reason for a bad image.
std::vector<uint8_t> EncodePng(const RgbaImage& image, std::string* error);

}  // namespace engine
