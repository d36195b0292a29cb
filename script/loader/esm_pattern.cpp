#include "script/loader/esm_pattern.h"

#include <cstdint>

namespace XOR {
namespace {

// Unicode white space as the expression class "\s" knows it.
bool IsWhiteSpace(uint32_t c) {
  switch (c) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// The code point starting at text[i] (UTF-8); a malformed sequence counts as
// one character that is not white space.
uint32_t CodePointAt(std::string_view text, size_t i) {
  auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra >= text.size()) return 0xFFFD;
  uint32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto n = static_cast<unsigned char>(text[i + k]);
    if ((n & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (n & 0x3F);
  }
  return c;
}

}  // namespace

bool EsmLinePattern::MatchesAt(std::string_view text, size_t lineStart) const {
  // keyword, one space, then one character that is a space or not white space
  const size_t need = keyword_.size() + 2;
  if (text.size() - lineStart < need) return false;
  if (text.compare(lineStart, keyword_.size(), keyword_) != 0) return false;
  if (text[lineStart + keyword_.size()] != ' ') return false;
  uint32_t next = CodePointAt(text, lineStart + keyword_.size() + 1);
  return next == ' ' || !IsWhiteSpace(next);
}

bool EsmLinePattern::IsMatch(std::string_view text) const {
  if (MatchesAt(text, 0)) return true;
  for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', nl + 1)) {
    if (MatchesAt(text, nl + 1)) return true;
  }
  return false;
}

}  // namespace XOR
