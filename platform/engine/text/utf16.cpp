/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Decoding goes through NextUtf8,
 * which passes on only code points UTF-16 can carry; encoding joins surrogate pairs first, then
 * writes one to four bytes per code point.
 */
#include "platform/engine/text/utf16.h"

#include "platform/engine/text/font.h"

namespace engine {
namespace {

// The font's decoder, with what UTF-16 cannot carry (surrogates, past
// U+10FFFF) read as U+FFFD too.
char32_t NextUtf8(std::string_view s, size_t* at) {
  const char32_t cp = NextCodepoint(s, at);
  return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC is split into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  ToUtf16(utf8, out);
  return out;
}

void ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  // Enough for valid input: no sequence yields more units than it has bytes, as four bytes make
  // two units.
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    // Moves `at` forward; the loop has no step of its own.
    const char32_t cp = NextUtf8(utf8, &at);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 less 0x10000 is 0xF600: the top bits 0x3D give D83D, the low ten bits 0x200 give
      // DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      // Skips the low half just joined, which would otherwise be written again as U+FFFD.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace engine
