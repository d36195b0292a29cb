/*
 * Lays text out in three passes: decode, strip and measure the units; cut them into line ranges;
 * then size and align the lines and place one quad per unit. The preferred-size queries share the
 * first two passes, so they follow the same breaking and measuring rules as the layout. Shown
 * text, styles, units and quads all use the same index. The measured data sits in one static
 * scratch that the next measurement overwrites.
 */
#include "platform/engine/text/text_generator.h"

#include <algorithm>

#include "platform/engine/text/utf16.h"

namespace engine {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One unit of the shown text, measured.
struct Unit {
  char32_t codepoint = 0;          // 0: no glyph of its own (second half of a pair)
  const GlyphMetrics* glyph = nullptr;
  // Set for line feeds and second halves of pairs too, since every unit counts in its line's size.
  int size = 0;
  float advance = 0;
  bool space = false;
  bool lineFeed = false;
};

struct Measured {
  RichText rich;
  std::vector<Unit> units;
  const Font* font = nullptr;
  int baseSize = 14;
};

struct LineRange {
  int start = 0, end = 0;  // units [start, end), a line feed included in its line
};

int ClampSize(int size) { return std::clamp(size, 1, kMaxFontSize); }

// Measures into one reused scratch (main thread only, like the fonts).
const Measured& Measure(std::string_view utf8, const TextSettings& s) {
  // The returned reference points at this object, so a caller must be done with it before another
  // text is measured.
  static Measured m;
  static std::u16string source;
  m.font = s.font ? s.font : Font::Default().get();
  m.baseSize = ClampSize(s.fontSize < 1 ? m.font->DefaultSize() : s.fontSize);
  ToUtf16(utf8, source);
  ParseRichText(source, s.richText, m.rich);
  const std::u16string& text = m.rich.shown;
  // Resets every unit, so no glyph or flag of the previous text stays in the reused storage.
  m.units.assign(text.size(), Unit{});
  for (size_t i = 0; i < text.size(); ++i) {
    Unit& u = m.units[i];
    const int styled = m.rich.styles[i].size;
    u.size = styled > 0 ? ClampSize(styled) : m.baseSize;
    const char16_t c = text[i];
    if (c == u'\n') {
      u.lineFeed = true;
      continue;
    }
    // The skipped unit keeps codepoint 0 and advance 0, so the pen moves once per pair.
    if (IsLow(c) && i > 0 && IsHigh(text[i - 1])) continue;  // its pair's first unit has the glyph
    u.codepoint = c;
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1]))
      u.codepoint = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    u.space = c == u' ' || c == u'\t' || c == 0x3000;
    u.glyph = m.font->CachedGlyph(u.codepoint, u.size);
    u.advance = u.glyph ? u.glyph->advance : 0;
  }
  return m;
}

// Greedy breaking in one pass. With width 50 and advances of 10, "aaa bbb" reaches pen 50 after
// the second b; the third would make 60, so the line ends after the space as [0, 4) and the rest
// becomes [4, 7).
std::vector<LineRange> BreakLines(const std::vector<Unit>& units, bool wrap, float width) {
  std::vector<LineRange> lines;
  const int n = static_cast<int>(units.size());
  int start = 0;
  float pen = 0;
  int lastSpace = -1;
  for (int i = 0; i < n; ++i) {
    const Unit& u = units[static_cast<size_t>(i)];
    if (u.lineFeed) {
      lines.push_back({start, i + 1});
      start = i + 1;
      pen = 0;
      lastSpace = -1;
      continue;
    }
    // A space never starts a new line, even past the width; LineWidth leaves it out if it ends the
    // line.
    if (u.space) {
      lastSpace = i;
      pen += u.advance;
      continue;
    }
    // The i > start test leaves at least one unit on the line, so a glyph wider than the rectangle
    // does not leave an empty line before it.
    if (wrap && i > start && pen + u.advance > width) {
      // Without a space on this line the word itself is cut before unit i.
      const int next = lastSpace >= start ? lastSpace + 1 : i;
      lines.push_back({start, next});
      start = next;
      pen = 0;
      // The units carried over to the new line are already behind the loop, so their advances are
      // summed again here.
      for (int k = start; k < i; ++k) pen += units[static_cast<size_t>(k)].advance;
      lastSpace = -1;
    }
    pen += u.advance;
  }
  // Runs even when nothing is left: an empty text gives one empty line, and "a" with a line feed
  // gives [0, 2) and [2, 2). The result therefore holds at least one line.
  lines.push_back({start, n});
  return lines;
}

// Advances of the line without its trailing spaces and line feed.
float LineWidth(const std::vector<Unit>& units, LineRange r) {
  int end = r.end;
  while (end > r.start && (units[static_cast<size_t>(end - 1)].space || units[static_cast<size_t>(end - 1)].lineFeed))
    --end;
  float w = 0;
  for (int i = r.start; i < end; ++i) w += units[static_cast<size_t>(i)].advance;
  return w;
}

// Falls back to the base size for an empty range, so the blank line after a final line feed still
// has a height.
int LineSize(const Measured& m, LineRange r) {
  int size = 0;
  for (int i = r.start; i < r.end; ++i) size = std::max(size, m.units[static_cast<size_t>(i)].size);
  return size > 0 ? size : m.baseSize;
}

// Reads the alignment as row * 3 + column. Value 5 is column 2, factor 1 (right), and row 1,
// factor 0.5 (middle). AlignY divides as integers before multiplying, which drops the column.
float AlignX(TextAlignment a) { return static_cast<int>(a) % 3 * 0.5f; }
float AlignY(TextAlignment a) { return static_cast<int>(a) / 3 * 0.5f; }

// Both branches fill every field of the quad, because a reused layout still holds the values of
// its previous text.
void PlaceQuad(GlyphQuad& q, const Unit& u, const RichUnitStyle& style, float pen, float baseline, Color32 color,
               bool visible) {
  q.size = u.size;
  q.bold = style.bold;
  q.italic = style.italic;
  q.color = color;
  const bool box = visible && u.glyph && !u.space && !u.lineFeed && u.codepoint != 0;
  if (!box) {
    q.codepoint = 0;
    q.left = q.right = pen;
    q.top = q.bottom = baseline;
    return;
  }
  q.codepoint = u.codepoint;
  q.left = pen + u.glyph->bearingX;
  q.right = q.left + u.glyph->width;
  // The y axis points up: with baseline 100, bearingY 10 and height 12 the box runs from 110 down
  // to 98.
  q.top = baseline + u.glyph->bearingY;
  q.bottom = q.top - u.glyph->height;
}

}  // namespace

MeshVertex GlyphQuad::Corner(int c) const {
  const bool r = c == 1 || c == 2, t = c == 0 || c == 1;
  const bool zero = ZeroArea();
  return MeshVertex{{r ? right : left, t ? top : bottom, 0},
                    {0, 0, -1},
                    {1, 0, 0, -1},
                    color,
                    zero ? Vector4() : Vector4(r ? 1.0f : 0.0f, t ? 1.0f : 0.0f, 0, 0),
                    {},
                    {},
                    {}};
}

void TextLayout::AppendTo(MeshBuilder& mesh) const {
  const int n = static_cast<int>(quads.size());
  mesh.Reserve(4 * n, 6 * n);
  // Zero-area quads are added as well, or the vertices of later quads would no longer start at 4q.
  for (const GlyphQuad& q : quads)
    mesh.AddRectQuad(q.left, q.top, q.right, q.bottom, q.color, !q.ZeroArea(), {0, 0, -1}, {1, 0, 0, -1});
}

TextLayout TextGenerator::Generate(std::string_view utf8, const TextSettings& s) {
  TextLayout out;
  Generate(utf8, s, out);
  return out;
}

void TextGenerator::Generate(std::string_view utf8, const TextSettings& s, TextLayout& out) {
  const Measured& m = Measure(utf8, s);
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const std::vector<LineRange> ranges = BreakLines(m.units, wrap, s.rect.width);
  out.shown = m.rich.shown;
  // Old quads are not cleared; the line ranges cover every unit, so each one is overwritten below.
  out.quads.resize(m.units.size());
  out.lines.clear();
  out.lines.reserve(ranges.size());

  // Heights first: the block is aligned as a whole.
  float block = 0;
  for (size_t l = 0; l < ranges.size(); ++l) {
    const int size = LineSize(m, ranges[l]);
    TextLine line;
    line.startQuad = ranges[l].start;
    line.quadCount = ranges[l].end - ranges[l].start;
    line.height = m.font->CachedMetrics(size).lineHeight * s.lineSpacing;
    line.width = LineWidth(m.units, ranges[l]);
    // With a height of 50 and three lines of 20, the sums are 20, 40 and 60, so the third is
    // hidden and the block stays 40. The small tolerance keeps a line that fits exactly from being
    // lost to rounding.
    line.shown = l == 0 || s.verticalOverflow == VerticalWrapMode::Overflow ||
                 block + line.height <= s.rect.height + 0.001f;
    if (line.shown) block += line.height;
    out.lines.push_back(line);
  }
  const Color32 textColor = ColorBytes(s.color);
  // For a middle alignment with YMax 100, height 100 and block 40, the top is 100 - 60 * 0.5 = 70.
  // A block taller than the rectangle makes the difference negative, and the text sticks out above
  // unless aligned to the top.
  float top = s.rect.YMax() - (s.rect.height - block) * AlignY(s.alignment);
  for (size_t l = 0; l < ranges.size(); ++l) {
    TextLine& line = out.lines[l];
    line.top = top;
    const float baseline = top - m.font->CachedMetrics(LineSize(m, ranges[l])).ascent;
    float pen = s.rect.x + (s.rect.width - line.width) * AlignX(s.alignment);
    for (int i = ranges[l].start; i < ranges[l].end; ++i) {
      const Unit& u = m.units[static_cast<size_t>(i)];
      const RichUnitStyle& style = m.rich.styles[static_cast<size_t>(i)];
      const Color32 color = style.color ? *style.color : textColor;
      // Hidden lines are placed too, with zero-area quads, to keep one quad per unit.
      PlaceQuad(out.quads[static_cast<size_t>(i)], u, style, pen, baseline, color, line.shown);
      pen += u.advance;
    }
    if (line.shown) top -= line.height;
  }
}

float TextGenerator::PreferredWidth(std::string_view utf8, const TextSettings& s) {
  const Measured& m = Measure(utf8, s);
  float widest = 0;
  // With wrap off the width argument is not read, so only line feeds break the text.
  for (LineRange r : BreakLines(m.units, false, 0)) widest = std::max(widest, LineWidth(m.units, r));
  return widest;
}

float TextGenerator::PreferredHeight(std::string_view utf8, const TextSettings& s) {
  const Measured& m = Measure(utf8, s);
  float height = 0;
  // The rectangle's height plays no part, so lines that Truncate would hide are counted.
  for (LineRange r : BreakLines(m.units, s.horizontalOverflow == HorizontalWrapMode::Wrap, s.rect.width))
    height += m.font->CachedMetrics(LineSize(m, r)).lineHeight * s.lineSpacing;
  return height;
}

}  // namespace engine
