#pragma once
// One font file (TrueType or OpenType) opened with FreeType: its family and
// style names, and per pixel size its line metrics, each glyph's advance,
// box and coverage raster, and the kerning between two glyphs.
//
// Sizes are in pixels per em (1..kMaxFontSize); every length is in pixels,
// y up from the baseline. Glyphs are laid out unhinted, so lengths scale with
// the size and may have fractions. Main thread only (the face is stateful).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMaxFontSize = 1024;

struct FontMetrics {
  float ascent = 0;      // above the baseline, positive
  float descent = 0;     // below the baseline, negative
  float lineHeight = 0;  // baseline to baseline
};

struct GlyphMetrics {
  float advance = 0;  // pen movement after the glyph
  float bearingX = 0; // left edge of the glyph box from the pen
  float bearingY = 0; // top edge of the glyph box above the baseline
  float width = 0;
  float height = 0;
};

// An 8-bit coverage image of one glyph: 0 outside, 255 fully inside. Row 0 is
// the bottom row, as in textures; the raster's left column lies at
// pen + left and its top row at baseline + top.
struct GlyphRaster {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  float advance = 0;
  std::vector<uint8_t> coverage;  // width * height, bottom row first

  uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
};

class FontFace {
 public:
  // Null with the reason in *error for data FreeType cannot open as a font.
  static std::shared_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, std::string* error);
  static std::shared_ptr<FontFace> FromFile(const std::string& path, std::string* error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& Family() const { return family_; }
  const std::string& Style() const { return style_; }
  int GlyphCount() const;

  // Throw std::invalid_argument for a size outside 1..kMaxFontSize.
  FontMetrics Metrics(int size) const;
  bool HasGlyph(char32_t codepoint) const;
  // Nullopt for a character the font has no glyph for.
  std::optional<GlyphMetrics> Glyph(char32_t codepoint, int size) const;
  std::optional<GlyphRaster> Rasterize(char32_t codepoint, int size) const;
  // The pen adjustment between two neighbours (negative pulls them together);
  // 0 when either is missing or the font has no kerning for the pair.
  float Kerning(char32_t left, char32_t right, int size) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::string family_;
  std::string style_;
};

}  // namespace engine
