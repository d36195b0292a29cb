#pragma once
// A font as DrawText needs it: an atlas picture and, per character, where
// its glyph lies in the atlas and how far the pen moves after it. One size
// only (the glyph table is made for the size text is drawn at).
#include <unordered_map>

#include "runtime/extensions/pixel_buffer.h"

namespace extensions {

struct Glyph {
  // The glyph's pixels: atlas columns x .. x + width - 1, rows y .. y + height - 1.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
};

struct GlyphFont {
  PixelBuffer atlas;
  std::unordered_map<char32_t, Glyph> glyphs;

  // Null when the font has no glyph for the character.
  const Glyph* Find(char32_t character) const {
    const auto it = glyphs.find(character);
    return it == glyphs.end() ? nullptr : &it->second;
  }
};

}  // namespace extensions
