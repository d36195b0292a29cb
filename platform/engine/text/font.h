#pragma once
// A font as UI texts use it: a named engine object over one font face, with a
// default size. A font made without a face of its own uses the default face,
// the free DejaVu Sans that ./dev installs (its path is a setting).
//
// Metrics and glyphs are those of the face (font_face.h); a font whose face
// cannot be had (a missing default file) answers zeros and has no glyphs, and
// the reason is logged once.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/text/font_face.h"

namespace engine {

// The first code point of UTF-8 text; 0 for "" and U+FFFD for a broken
// sequence.
char32_t FirstCodepoint(std::string_view utf8);
// The code point at *at, which moves past it; a broken sequence gives U+FFFD
// and moves one byte. *at must be below utf8.size().
char32_t NextCodepoint(std::string_view utf8, size_t* at);

class Font final : public Object, public std::enable_shared_from_this<Font> {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr int kDefaultSize = 14;

  // A font over the default face.
  static std::shared_ptr<Font> Create(std::string name, int defaultSize = kDefaultSize);
  // A font over the given face (null face: the default one).
  static std::shared_ptr<Font> Create(std::string name, std::shared_ptr<FontFace> face,
                                      int defaultSize = kDefaultSize);

  // One shared font over the default face ("Default", size 14).
  static const std::shared_ptr<Font>& Default();
  // The default face, opened on first use; null (logged) when it cannot be.
  static std::shared_ptr<FontFace> DefaultFace();
  // Replaces the default font file (tests, other platforms); the face opens
  // again on next use.
  static void SetDefaultFontPath(std::string path);
  static const std::string& DefaultFontPath();

  int DefaultSize() const { return defaultSize_; }
  const std::shared_ptr<FontFace>& Face() const { return face_; }
  // The face's family and style names; "" without a face.
  std::string FamilyName() const;
  std::string StyleName() const;

  // At `size` pixels per em (sizes below 1 use the default size; above
  // kMaxFontSize throw std::invalid_argument).
  FontMetrics Metrics(int size) const;
  float Ascent(int size) const { return Metrics(size).ascent; }
  float Descent(int size) const { return Metrics(size).descent; }
  float LineHeight(int size) const { return Metrics(size).lineHeight; }
  bool HasCharacter(char32_t codepoint) const;
  // Nullopt for a character the font lacks.
  std::optional<GlyphMetrics> GetCharacterInfo(char32_t codepoint, int size) const;
  std::optional<GlyphRaster> RasterizeCharacter(char32_t codepoint, int size) const;
  float Kerning(char32_t left, char32_t right, int size) const;
  // GetCharacterInfo and Metrics through a cache kept per font (a text
  // rebuild asks for the same few glyphs again and again); null for a
  // character the font lacks. The pointer lives as long as the font.
  const GlyphMetrics* CachedGlyph(char32_t codepoint, int size) const;
  const FontMetrics& CachedMetrics(int size) const;
  // The pen advance of a UTF-8 text on one line: advances plus kerning;
  // characters the font lacks count 0.
  float MeasureWidth(std::string_view utf8, int size) const;

 private:
  Font(std::string name, std::shared_ptr<FontFace> face, int size);
  int SizeOr(int size) const { return size < 1 ? defaultSize_ : size; }

  std::shared_ptr<FontFace> face_;
  int defaultSize_;
  // Keyed by size << 21 | code point; a missing glyph is cached as nullopt.
  mutable std::unordered_map<uint64_t, std::optional<GlyphMetrics>> glyphCache_;
  mutable std::unordered_map<int, FontMetrics> metricsCache_;
};

}  // namespace engine
