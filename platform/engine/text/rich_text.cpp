/*
 * Splits marked-up UTF-16 text into the units to show and one style for each of them.
 * ParseRichText walks the text; at a '<', ReadTag recognises a tag, Apply updates the list of open
 * tags, and StyleOf turns that list into the style for the units that follow. A '<' that begins no
 * valid tag, or a closer with nothing to close, stays visible as plain text. Tags left open apply
 * to the end.
 */
#include "platform/engine/text/rich_text.h"

#include <utility>

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
  TagKind kind;
  bool closer = false;
  int size = 0;
  Color32 color;
  size_t length = 0;  // units the tag takes in the source
};

// Kept in opening order, which decides both which value wins and which tag a closer removes.
struct OpenTag {
  TagKind kind;
  int size;
  Color32 color;
};

bool StartsWith(std::u16string_view s, size_t at, std::u16string_view prefix) {
  // `at` must not exceed s.size(), or the unsigned subtraction wraps round.
  return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::optional<int> ParseSize(std::u16string_view v) {
  // At most four digits, so `n` cannot overflow; leading zeros count towards the four.
  if (v.empty() || v.size() > 4) return std::nullopt;
  int n = 0;
  for (char16_t c : v) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  // The upper limit equals kMaxFontSize, the largest size a font face accepts.
  if (n < 1 || n > 1024) return std::nullopt;
  return n;
}

std::optional<Color32> ParseColorValue(std::u16string_view v) {
  // Quotes are removed only as a pair; the length check stops a lone quote from counting as both
  // ends.
  if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == u'#') return ParseHexColor(v);
  return ColorByName(v);
}

// The tag starting at s[at] (a '<'), or nullopt for plain text.
std::optional<Tag> ReadTag(std::u16string_view s, size_t at) {
  const size_t close = s.find(u'>', at);
  if (close == std::u16string_view::npos) return std::nullopt;
  // The body runs to the first '>', even past another '<'. In "a < b <b>x" the first '<' gives the
  // body " b <b", which is no tag, so it is shown and the scan goes on to find "<b>".
  const std::u16string_view body = s.substr(at + 1, close - at - 1);
  Tag tag{TagKind::Bold};
  // Counts both brackets, so "<b>" takes 3 units.
  tag.length = close - at + 1;
  static const std::pair<std::u16string_view, TagKind> kSimple[] = {
      {u"b", TagKind::Bold}, {u"i", TagKind::Italic}, {u"/b", TagKind::Bold}, {u"/i", TagKind::Italic},
      {u"/size", TagKind::Size}, {u"/color", TagKind::Color}};
  for (const auto& [name, kind] : kSimple) {
    // The whole body must match: "<B>" and "<b >" remain text.
    if (body == name) {
      tag.kind = kind;
      tag.closer = name.front() == u'/';
      return tag;
    }
  }
  if (StartsWith(body, 0, u"size=")) {
    auto size = ParseSize(body.substr(5));
    if (!size) return std::nullopt;
    tag.kind = TagKind::Size;
    tag.size = *size;
    return tag;
  }
  if (StartsWith(body, 0, u"color=")) {
    auto color = ParseColorValue(body.substr(6));
    if (!color) return std::nullopt;
    tag.kind = TagKind::Color;
    tag.color = *color;
    return tag;
  }
  return std::nullopt;
}

RichUnitStyle StyleOf(const std::vector<OpenTag>& open) {
  RichUnitStyle style;
  // Later entries overwrite earlier ones, so the innermost size or colour wins. Inside
  // <size=20><size=30> the size is 30, and one </size> brings back 20.
  for (const OpenTag& t : open) {
    switch (t.kind) {
      case TagKind::Bold: style.bold = true; break;
      case TagKind::Italic: style.italic = true; break;
      case TagKind::Size: style.size = t.size; break;
      case TagKind::Color: style.color = t.color; break;
    }
  }
  return style;
}

// Applies a tag to the open list; false for a closer with nothing to close.
bool Apply(const Tag& tag, std::vector<OpenTag>& open) {
  if (!tag.closer) {
    open.push_back({tag.kind, tag.size, tag.color});
    return true;
  }
  // Searches from the newest tag and skips other kinds, so tags may cross: after <b><i></b> the
  // text is italic only.
  for (size_t i = open.size(); i-- > 0;) {
    if (open[i].kind == tag.kind) {
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace

RichText ParseRichText(std::u16string_view text, bool markup) {
  RichText out;
  ParseRichText(text, markup, out);
  return out;
}

void ParseRichText(std::u16string_view text, bool markup, RichText& out) {
  // Clearing first means `text` must not be a view of out.shown. The buffers are kept, so a caller
  // can reuse `out` for many texts.
  out.shown.clear();
  out.styles.clear();
  // Tags only remove units, so the result is never longer than the source.
  out.shown.reserve(text.size());
  out.styles.reserve(text.size());
  if (!markup || text.find(u'<') == std::u16string_view::npos) {
    out.shown.assign(text);
    out.styles.assign(text.size(), RichUnitStyle{});
    return;
  }
  std::vector<OpenTag> open;
  RichUnitStyle current;
  for (size_t at = 0; at < text.size();) {
    if (markup && text[at] == u'<') {
      if (auto tag = ReadTag(text, at)) {
        std::vector<OpenTag> changed = open;
        if (Apply(*tag, changed)) {
          open = std::move(changed);
          current = StyleOf(open);
          at += tag->length;
          continue;
        }
      }
    }
    // Both outputs grow together, which keeps styles[i] the style of shown[i].
    out.shown += text[at++];
    out.styles.push_back(current);
  }
}

std::u16string StripRichText(std::u16string_view text) { return ParseRichText(text).shown; }

std::optional<Color32> ParseHexColor(std::u16string_view code) {
  // '#' plus six or eight digits; short forms such as "#F80" are refused.
  if (code.empty() || code.front() != u'#' || (code.size() != 7 && code.size() != 9)) return std::nullopt;
  // Alpha starts at 255, so a six-digit code is opaque.
  uint8_t channel[4] = {0, 0, 0, 255};
  // For "#FF8000" c runs 0 to 2: FF is 15 * 16 + 15 = 255, 80 is 8 * 16 + 0 = 128, and 00 is 0.
  for (size_t c = 0; c * 2 + 1 < code.size(); ++c) {
    const int hi = HexDigit(code[1 + c * 2]);
    const int lo = HexDigit(code[2 + c * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[c] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color32(channel[0], channel[1], channel[2], channel[3]);
}

std::optional<Color32> ColorByName(std::u16string_view name) {
  static const std::pair<std::u16string_view, Color32> kNames[] = {
      {u"black", {0, 0, 0}},         {u"blue", {0, 0, 255}},        {u"brown", {165, 42, 42}},
      {u"cyan", {0, 255, 255}},      {u"darkblue", {0, 0, 160}},    {u"gray", {128, 128, 128}},
      {u"green", {0, 128, 0}},       {u"grey", {128, 128, 128}},    {u"lightblue", {173, 216, 230}},
      {u"lime", {0, 255, 0}},        {u"magenta", {255, 0, 255}},   {u"maroon", {128, 0, 0}},
      {u"navy", {0, 0, 128}},        {u"olive", {128, 128, 0}},     {u"orange", {255, 165, 0}},
      {u"purple", {128, 0, 128}},    {u"red", {255, 0, 0}},         {u"silver", {192, 192, 192}},
      {u"teal", {0, 128, 128}},      {u"white", {255, 255, 255}},   {u"yellow", {255, 255, 0}},
  };
  // The comparison is exact, so "Red" is not found, and a colour tag using it stays as text.
  for (const auto& [n, c] : kNames)
    if (n == name) return c;
  return std::nullopt;
}

}  // namespace engine
