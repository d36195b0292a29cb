#include "sdk/http_envelope/base64.h"

#include <gtest/gtest.h>

#include "sdk/http_envelope/envelope_error.h"

namespace VQ::SDK {
namespace {

struct Pair {
  std::string_view plain;
  std::string_view encoded;
};

// The standard test strings, plus bytes whose encoding uses '+' and '/'.
constexpr Pair kPairs[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
};

TEST(Base64, EncodesAndDecodesStandardStrings) {
  for (const Pair& pair : kPairs) {
    EXPECT_EQ(Base64Encode(pair.plain), pair.encoded) << pair.plain;
    std::vector<std::uint8_t> decoded = Base64Decode(pair.encoded);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), pair.plain) << pair.encoded;
  }
}

TEST(Base64, IgnoresWhiteSpaceBetweenCharacters) {
  std::vector<std::uint8_t> decoded = Base64Decode(" Zm9v\r\nYmFy\t");
  EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "foobar");
}

TEST(Base64, RejectsMalformedText) {
  constexpr std::string_view kBad[] = {
      "Zg=",       // group cut short
      "Zm9",       // no padding
      "Zg==Zg==",  // padding in the middle
      "Z===",      // too much padding
      "====",      // padding only
      "Zm9-",      // URL-safe alphabet
      "Zm9v!A==",  // outside the alphabet
      "=Zm9",      // padding first
  };
  for (std::string_view text : kBad) {
    try {
      Base64Decode(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const EnvelopeError& e) {
      EXPECT_EQ(e.kind(), EnvelopeError::Kind::Format) << text;
    }
  }
}

}  // namespace
}  // namespace VQ::SDK
