/*
 * Checks the text helpers: repair and validation of UTF-8, conversion to and from UTF-16, strict
 * Base64, and the shortest text that reads back as the same floating-point number. Most tests run
 * a table of inputs through one or more functions and name the failing row. Long inputs have tests
 * of their own, which move a short case across the borders of the blocks those functions work in.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/text/base64.h"
#include "runtime/text/utf.h"

namespace {

// utf16_length counts the units of the repaired text: a replacement mark is one unit, a character
// above U+FFFF two.
struct Utf8Case {
  const char* name;
  std::string input;
  std::string sanitized;
  size_t utf16_length;
};

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8Text, SanitizeReplacesEachMaximalIllFormedSubpart) {
  // E5 AD is the start of a possible character, so the pair gives one mark. After ED the byte A0
  // is not allowed, so ED A0 80 gives three. The literal with 80 is split before b because a hex
  // escape would take the b as another digit.
  const Utf8Case cases[] = {
      {"ascii", "abc", "abc", 3},
      {"chinese", "存档", "存档", 2},
      {"astral takes two units", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 2},
      {"lone continuation", "a\x80" "b", "a" + R + "b", 3},
      {"overlong lead C0", "\xC0\xAF", R + R, 2},
      {"truncated three-byte", "\xE5\xAD", R, 1},
      {"truncated then ascii", "\xE5\xAD" "x", R + "x", 2},
      {"encoded surrogate", "\xED\xA0\x80", R + R + R, 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R, 4},
      {"F5 is never a lead", "\xF5", R, 1},
      {"genuine replacement char", R, R, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::SanitizeUtf8(c.input), c.sanitized);
    // Valid means that repair changes nothing. A genuine U+FFFD in the input is therefore valid,
    // though it looks like a repair.
    EXPECT_EQ(text::IsValidUtf8(c.input), c.input == c.sanitized);
    EXPECT_EQ(text::Utf16Length(c.input), c.utf16_length);
    EXPECT_EQ(text::Utf8ToUtf16(c.input).size(), c.utf16_length);
  }
}

// Long texts are checked sixteen ASCII bytes at a time: every case placed at
// every offset of a longer ASCII text, and cut at its end, gives the answer of
// the case alone.
TEST(Utf8Text, ValidityInsideLongAsciiRuns) {
  const std::pair<std::string, bool> cases[] = {
      {"存档", true},           {"\xF0\x9F\x98\x80", true}, {R, true},         {"\xC3\xA9", true},
      {"a\x80", false},        {"\xC0\xAF", false},         {"\xE5\xAD", false}, {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false}, {"\xF5", false},        {"\xE0\x80\x80", false}, {"\xFF", false},
  };
  const std::string ascii(40, 'x');
  for (const auto& [piece, valid] : cases) {
    // These offsets place the piece before, across and after the borders at 16 and 32. At offset
    // 15 a three-byte character takes bytes 15 to 17 and so spans two blocks.
    for (size_t at = 0; at <= 33; ++at) {
      SCOPED_TRACE(testing::Message() << "offset " << at);
      std::string text = ascii.substr(0, at) + piece + ascii.substr(at);
      EXPECT_EQ(text::IsValidUtf8(text), valid);
      // Nothing follows the piece here, so a cut-off character must be noticed at the end of the
      // text too.
      EXPECT_EQ(text::IsValidUtf8(ascii.substr(0, at) + piece), valid);
      EXPECT_EQ(text::SanitizeUtf8(text) == text, valid);
    }
  }
}

TEST(Utf8Text, Utf16RoundTripAndLoneSurrogates) {
  std::string s = "a存\xF0\x9F\x98\x80";
  EXPECT_EQ(text::Utf16ToUtf8(text::Utf8ToUtf16(s)), s);
  // The last character is U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits 0x3D give
  // D83D and lower ten bits 0x200 give DE00.
  EXPECT_EQ(text::Utf8ToUtf16(s), (std::u16string{u'a', u'存', 0xD83D, 0xDE00}));
  // The high surrogate has no partner, so it alone is replaced and the x after it is kept.
  EXPECT_EQ(text::Utf16ToUtf8(std::u16string{0xD83D, u'x'}), R + "x");
  EXPECT_EQ(text::Utf16ToUtf8(std::u16string{0xDE00}), R);
}

TEST(Base64Text, EncodesStandardPaddedForm) {
  EXPECT_EQ(text::Base64Encode(""), "");
  EXPECT_EQ(text::Base64Encode("f"), "Zg==");
  EXPECT_EQ(text::Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(text::Base64Encode("foo"), "Zm9v");
  // The length is given because the zero byte would otherwise end the string early. The bits split
  // into 62, 63, 60 and 0, which are the symbols +, /, 8 and A.
  EXPECT_EQ(text::Base64Encode(std::string("\xFB\xFF\x00", 3)), "+/8A");
}

TEST(Base64Text, DecodeIsStrict) {
  struct Case {
    const char* text;
    // No value means refused, which is distinct from the empty string that an empty text decodes
    // to.
    std::optional<std::string> bytes;
  };
  // With two pads the second symbol's lower four bits must be zero: g is 32, binary 100000, and
  // passes, while h is 33 and leaves a 1 there.
  const Case cases[] = {
      {"", std::string()},
      {"Zg==", std::string("f")},
      {"Zm8=", std::string("fo")},
      {"+/8A", std::string("\xFB\xFF\x00", 3)},
      {"Zg", std::nullopt},        // missing padding
      {"Zg=", std::nullopt},       // length not a multiple of 4
      {"Z===", std::nullopt},      // three pads
      {"Zg==Zg==", std::nullopt},  // padding in the middle
      {"Zh==", std::nullopt},      // non-zero bits under the padding
      {"Zm9=", std::nullopt},
      {"Zm 9", std::nullopt},      // blank
      {"Zm9v\n", std::nullopt},    // line break
      {"Zm-_", std::nullopt},      // URL alphabet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text::Base64Decode(c.text), c.bytes);
  }
}

// Long texts are decoded sixteen symbols at a time: every byte value round
// trips, and a symbol outside the alphabet at any place of a long text is
// refused like in a short one.
TEST(Base64Text, LongTextsRoundTripAndRefuseEveryForeignSymbol) {
  std::string bytes;
  // 7 is odd, so b * 7 cut to a byte takes all 256 values as b runs from 0 to 255; r shifts the
  // order from round to round.
  for (int r = 0; r < 3; ++r)
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b * 7 + r));
  // Twelve bytes make sixteen symbols, so 11, 12 and 13 lie around one full block, and 47 and 48
  // around four.
  for (size_t n : {size_t{0}, size_t{11}, size_t{12}, size_t{13}, size_t{47}, size_t{48}, size_t{100}, bytes.size()}) {
    const std::string part = bytes.substr(0, n);
    EXPECT_EQ(text::Base64Decode(text::Base64Encode(part)), part) << n;
  }
  const std::string good = text::Base64Encode(bytes.substr(0, 48));  // 64 symbols, no padding
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int b = 0; b < 256; ++b) {
    // The padding sign is not in the alphabet string, so it is tried as well and must be refused
    // inside the text.
    if (alphabet.find(static_cast<char>(b)) != std::string::npos) continue;
    for (size_t at : {size_t{0}, size_t{5}, size_t{15}, size_t{16}, size_t{31}, size_t{47}, size_t{60}}) {
      std::string bad = good;
      bad[at] = static_cast<char>(b);
      EXPECT_EQ(text::Base64Decode(bad), std::nullopt) << "byte " << b << " at " << at;
    }
  }
}

}  // namespace

#include "runtime/text/number_format.h"

namespace {

TEST(NumberText, ShortestRoundTripForms) {
  // Plain digits change to an exponent at 1E+15 and below 0.0001: the 15-digit number stays plain,
  // and 0.00001 becomes 1E-05 with at least two exponent digits. Negative zero keeps its sign.
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {0, "0"}, {-0.0, "-0"}, {1, "1"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1.0 / 3, "0.3333333333333333"},
      {100, "100"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {1.5e20, "1.5E+20"},
      {0.0001, "0.0001"}, {0.00001, "1E-05"}, {1.7976931348623157e308, "1.7976931348623157E+308"},
      {5e-324, "5E-324"}, {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"}, {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : doubles) EXPECT_EQ(text::FormatDouble(c.value), c.text);
  // Floats need their own function: 0.1f widened to double would print as 0.10000000149011612.
  // Their exponent form starts earlier, with 1234567 still plain and 1e7 not.
  const struct {
    float value;
    const char* text;
  } floats[] = {{0.1f, "0.1"}, {1.5f, "1.5"}, {1234567.0f, "1234567"}, {1e7f, "1E+07"}, {3.4028235e38f, "3.4028235E+38"},
                {1.0f / 3, "0.33333334"}};
  for (const auto& c : floats) EXPECT_EQ(text::FormatFloat(c.value), c.text);
}

}  // namespace
