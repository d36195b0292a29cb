#pragma once
// Lays a UI text out on its font's real metrics and makes its glyph quads.
//
// Steps: the markup is stripped and applied (rich_text.h) when rich text is
// on; the shown text breaks into lines at every line feed and, when the
// horizontal overflow is Wrap, before a word that would run past the
// rectangle's width (a word wider than the rectangle breaks between its
// characters); each line is aligned in the rectangle by the nine alignments,
// and the block of lines likewise top, middle or bottom. A line is as high as
// the font's line height at the largest size on it, times the line spacing;
// its baseline lies that size's ascent below its top. Spaces ending a line
// do not count in its width. With a Truncate vertical overflow the lines
// that do not fit wholly into the rectangle's height are not shown (the
// first line always is).
//
// The quad rule: the layout has exactly one quad per UTF-16 unit of the
// shown (tag-stripped) text, in text order, so index arithmetic on the shown
// text names quads directly. Quad q owns the vertices 4q..4q+3: top-left,
// top-right, bottom-right, bottom-left (mesh_builder.h). A glyph's quad is
// its box at the pen (bearing, width, height); a space, a line feed, a
// character the font lacks, the second unit of a surrogate pair and every
// unit of a line that is not shown get a zero-area quad at the pen (all four
// corners on the baseline where the pen stands). uv0 runs (0,1) (1,1) (1,0)
// (0,0) over a glyph's corners; the colour is the markup's or the text's.
//
// Pens advance by the glyph advances alone (no kerning). Bold and italic are
// kept per glyph for the painter; the metrics are those of the one face.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/text/font.h"
#include "platform/engine/text/rich_text.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/mesh_builder.h"

namespace engine {

// Whether a text's lines wrap at its rectangle's width or run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Whether lines past the rectangle's height are dropped or shown.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
// The nine alignments of a text in its rectangle (the order of ChildAlignment).
using TextAlignment = ChildAlignment;

struct TextSettings {
  const Font* font = nullptr;  // null: the default font
  int fontSize = 14;           // below 1: the font's default size
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool richText = true;
  TextAlignment alignment = TextAlignment::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Rect rect;  // in the text's local space
  Color color = Color::White();
};

// One quad of the layout: its box (left == right and top == bottom for a
// zero-area quad) and colour; Corner gives its mesh vertices.
struct GlyphQuad {
  char32_t codepoint = 0;  // 0 for a zero-area quad
  int size = 0;
  bool bold = false;
  bool italic = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  Color32 color;

  bool ZeroArea() const { return codepoint == 0; }
  // c: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
  MeshVertex Corner(int c) const;
};

struct TextLine {
  int startQuad = 0;
  int quadCount = 0;
  float width = 0;
  float height = 0;
  float top = 0;  // y of the line's top edge
  bool shown = true;
};

struct TextLayout {
  std::u16string shown;
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;

  // Appends every quad (quad q as vertices 4q..4q+3 of what it adds).
  void AppendTo(MeshBuilder& mesh) const;
};

class TextGenerator {
 public:
  static TextLayout Generate(std::string_view utf8, const TextSettings& settings);
  // The same into `out`, reusing its storage (a text rebuilt every frame).
  static void Generate(std::string_view utf8, const TextSettings& settings, TextLayout& out);
  // The width the text takes without wrapping (its widest line).
  static float PreferredWidth(std::string_view utf8, const TextSettings& settings);
  // The height of all its lines when wrapped at the settings' rectangle.
  static float PreferredHeight(std::string_view utf8, const TextSettings& settings);
};

}  // namespace engine
