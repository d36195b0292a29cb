#pragma once
// The markup of rich texts, stripped and applied.
//
// Recognised tags: <b> </b>, <i> </i>, <size=N> </size> (N whole pixels,
// 1..1024), <color=V> </color> with V one of #RRGGBB, #RRGGBBAA (hex digits,
// either case) or a colour name (ColorByName), optionally in double quotes.
// A tag sets its style for the units after it until its closer; tags nest,
// and a closer ends the innermost open tag of its kind. Anything else in
// angle brackets (an unknown tag, a bad value, a closer with nothing open) is
// plain text and shows as written. Tags left open run to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct RichUnitStyle {
  bool bold = false;
  bool italic = false;
  int size = 0;                  // 0: the text's own size
  std::optional<Color32> color;  // none: the text's own colour
};

struct RichText {
  std::u16string shown;              // the text without its tags
  std::vector<RichUnitStyle> styles; // one per unit of `shown`
};

// With markup false the text is taken as written (every unit plain).
RichText ParseRichText(std::u16string_view text, bool markup = true);
// The same into `out`, reusing its storage.
void ParseRichText(std::u16string_view text, bool markup, RichText& out);
// The shown text alone (same rules).
std::u16string StripRichText(std::u16string_view text);
// Named colours of colour tags (lower case): black, blue, brown, cyan,
// darkblue, gray, green, grey, lightblue, lime, magenta, maroon, navy, olive,
// orange, purple, red, silver, teal, white, yellow.
std::optional<Color32> ColorByName(std::u16string_view name);
// "#RRGGBB" or "#RRGGBBAA"; nullopt otherwise.
std::optional<Color32> ParseHexColor(std::u16string_view code);

}  // namespace engine
