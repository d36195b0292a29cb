/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, for valid text and for broken
 * input.
 */
#include "platform/android/utf16_text.h"

#include <gtest/gtest.h>

namespace android {
namespace {

TEST(Utf16Text, RoundTripsTextThatModifiedUtf8WouldBreak) {
  const std::string texts[] = {
      "plain",
      "caf\xC3\xA9 \xE7\x99\xBB\xE5\xBD\x95",  // two- and three-byte characters
      "\xF0\x9F\x98\x80",                     // beyond the basic plane: a surrogate pair
      std::string("a\0b", 3),                  // NUL inside
      "",
  };
  for (const std::string& text : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  // U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D and its low ten, 0x200, give
  // DE00.
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(Utf16Text, BrokenInputBecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xE4\xB8"), u"\uFFFD");
  // A cut-off character counts as one error, but C0 cannot start a character, so both bytes are
  // replaced.
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD83D}), "x\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, u'y'}), "\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace android
