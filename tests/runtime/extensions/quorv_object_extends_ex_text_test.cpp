// QuorvObjectExtends_Ex::DrawText: glyph pixels copied from a font atlas.
#include <gtest/gtest.h>

#include "runtime/extensions/quorv_object_extends_ex.h"

namespace {

using engine::Color32;
using extensions::GlyphFont;
using extensions::PixelBuffer;
using Ex = QuorvObjectExtends_Ex;

constexpr Color32 kBlank{0, 0, 0, 0};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A 6 x 2 atlas: 'A' a red 2 x 2 block advancing 3, 'B' a green 1 x 2 bar
// advancing 2, and U+00E9 a blue dot advancing 1, whose pixel at the top of
// its cell tells the rows apart.
GlyphFont MakeFont() {
  GlyphFont font;
  font.atlas = PixelBuffer(6, 2);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) font.atlas.SetPixel(x, y, kRed);
  font.atlas.SetPixel(3, 0, kGreen);
  font.atlas.SetPixel(3, 1, kGreen);
  font.atlas.SetPixel(5, 1, kBlue);
  font.glyphs = {{U'A', {0, 0, 2, 2, 3}}, {U'B', {3, 0, 1, 2, 2}}, {U'\u00e9', {5, 0, 1, 2, 1}}};
  return font;
}

TEST(DrawTextTest, GlyphsGoSideBySideFromTheOrigin) {
  PixelBuffer target(24, 16);
  Ex::DrawText(target, "A?B\xC3\xA9" "A", MakeFont());  // '?' has no glyph and does not move the pen
  struct Expect {
    int x, y;
    Color32 colour;
  };
  const Expect expected[] = {
      {9, 10, kBlank},  {10, 10, kRed},  {11, 11, kRed},   {12, 10, kBlank},  // A at 10..11
      {13, 10, kGreen}, {13, 11, kGreen}, {14, 10, kBlank},                    // B at 13
      {15, 10, kBlank}, {15, 11, kBlue},                                      // é at 15, its dot on top
      {16, 10, kRed},   {17, 11, kRed},   {18, 10, kBlank},                    // A again at 16
      {10, 9, kBlank},  {10, 12, kBlank},
  };
  for (const Expect& e : expected) EXPECT_EQ(target.GetPixel(e.x, e.y), e.colour) << e.x << "," << e.y;
}

TEST(DrawTextTest, PixelsPastTheEdgeAreDropped) {
  PixelBuffer small(12, 11);
  Ex::DrawText(small, "AAA", MakeFont());
  EXPECT_EQ(small.GetPixel(10, 10), kRed);
  EXPECT_EQ(small.GetPixel(11, 10), kRed);
  EXPECT_EQ(small.GetPixel(11, 11), kBlank) << "outside reads as blank";

  PixelBuffer empty;
  EXPECT_NO_THROW(Ex::DrawText(empty, "AB", MakeFont()));
  EXPECT_EQ(PixelBuffer(-3, 2).Width(), 0);
}

}  // namespace
