#pragma once
// Small real media for tests: PNG images made in memory, the test font's
// bytes, and payloads of the typed asset kinds.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/render/png_codec.h"
#include "platform/engine/text/font.h"

namespace media_samples {

// A w x h PNG whose pixel (x, y) (row 0 at the bottom) is (x, y, 7, 255).
inline std::vector<uint8_t> Png(int w, int h) {
  engine::RgbaImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 7, p[3] = 255;
    }
  return engine::EncodePng(image, nullptr);
}

inline std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The default (and test) font file: DejaVu Sans.
inline std::vector<uint8_t> FontBytes() {
  std::ifstream in(engine::Font::kDefaultFontPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline constexpr const char* kCurve = R"({"keys":[{"time":0,"value":0,"outTangent":1},{"time":2,"value":2,"inTangent":1}]})";
inline constexpr const char* kSkeleton =
    R"({"name":"hero","bones":[{"name":"root"},{"name":"body","parent":"root","y":10}],)"
    R"("animations":{"run":{"duration":0.5},"idle":{"duration":1.5},"pose":{"duration":0}}})";

}  // namespace media_samples
