#pragma once
// UTF-8 and UTF-16 for texts: their indices (typewriter steps, link
// positions, glyph quads) count UTF-16 units. A broken UTF-8 sequence reads
// as U+FFFD; an unpaired surrogate is written as U+FFFD.
#include <string>
#include <string_view>

namespace engine {

std::u16string ToUtf16(std::string_view utf8);
// The same into `out` (cleared first), reusing its storage.
void ToUtf16(std::string_view utf8, std::u16string& out);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace engine
