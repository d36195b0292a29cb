// Reading bytes as UTF-8: each maximal ill-formed part becomes one U+FFFD.
#include <gtest/gtest.h>

#include "runtime/text/utf.h"

namespace text {
namespace {

// `n` replacement characters.
std::string R(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\xEF\xBF\xBD";
  return out;
}

TEST(SanitizeUtf8, KeepsWellFormedTextAndReplacesEachBrokenPart) {
  struct Case {
    std::string_view input;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},  // é 中 emoji
      {"a\xFF" "b", "a" + R(1) + "b"},          // invalid byte
      {"\xC3", R(1)},                          // cut at the end
      {"\xE4\xB8" "x", R(1) + "x"},            // one mark for the cut part
      {"\xC0\xAF", R(2)},                      // overlong form
      {"\xED\xA0\x80", R(3)},                  // surrogate
      {"\xF4\x90\x80\x80", R(4)},              // above U+10FFFF
      {std::string_view("a\0b", 3), std::string("a\0b", 3)},                  // NUL is text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SanitizeUtf8(c.input), c.expected) << testing::PrintToString(std::string(c.input));
  }
}

}  // namespace
}  // namespace text
