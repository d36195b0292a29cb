/*
 * Checks the byte-wise XOR used on bundles, in place and while copying, and the CRC-32 with its
 * text form. The XOR tests compare each byte with a plain one-byte calculation over many lengths
 * and offsets. The CRC tests compare one-go and piecewise results with a known value.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/assets/crc32.h"
#include "platform/assets/xor_transform.h"

namespace assets {
namespace {

TEST(XorTransform, EveryByteAndItsOwnInverse) {
  // Lengths around the eight-byte stride catch a wrong tail.
  for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 1000}) {
    std::vector<uint8_t> original(length);
    std::iota(original.begin(), original.end(), uint8_t{3});
    auto data = original;
    XorBytes(data, 0x5c);
    for (size_t i = 0; i < length; ++i) ASSERT_EQ(data[i], original[i] ^ 0x5c) << length << "@" << i;
    XorBytes(data, 0x5c);
    EXPECT_EQ(data, original);
  }
}

TEST(XorTransform, CopyDescramblesAtEveryAlignmentAndLength) {
  // The furthest read is offset 13 plus length 200, so 213 of the 300 bytes; longer cases need a
  // larger source.
  std::vector<uint8_t> source(300);
  std::iota(source.begin(), source.end(), uint8_t{7});
  for (size_t from : {0, 1, 3, 8, 13})
    for (size_t to : {0, 1, 5, 8, 15})
      for (size_t length : {0, 1, 7, 8, 9, 63, 64, 65, 127, 200}) {
        // Bytes of 0xee surround the destination as guards. With `to` 5 and length 9 the buffer
        // has 15 bytes: 0 to 4 and 14 must stay 0xee, and 5 to 13 receive the data.
        std::vector<uint8_t> out(length + to + 1, 0xee);
        XorCopy(out.data() + to, source.data() + from, length, 0xa5);
        for (size_t i = 0; i < length; ++i)
          ASSERT_EQ(out[to + i], source[from + i] ^ 0xa5) << from << "/" << to << "/" << length << "@" << i;
        for (size_t i = 0; i < to; ++i) ASSERT_EQ(out[i], 0xee) << "before the destination";
        EXPECT_EQ(out[to + length], 0xee) << "after the destination";
      }
}

TEST(XorTransform, DefaultKeyIsTheBuildSetting) {
  EXPECT_EQ(kBundleXorKey, TAVRIN_BUNDLE_XOR_KEY);
  std::vector<uint8_t> data = {0x00, 0xff};
  XorBytes(data);
  EXPECT_EQ(data, (std::vector<uint8_t>{kBundleXorKey, static_cast<uint8_t>(0xff ^ kBundleXorKey)}));
}

TEST(Crc32, MatchesTheStandardCheckValueInOneGoAndInPieces) {
  EXPECT_EQ(Crc32(std::string_view("123456789")), 0xcbf43926u);
  EXPECT_EQ(Crc32(std::string_view("")), 0u);
  Crc32Accumulator acc;
  std::string_view text = "123456789";
  acc.Update({reinterpret_cast<const uint8_t*>(text.data()), 4});
  acc.Update({reinterpret_cast<const uint8_t*>(text.data()) + 4, 5});
  EXPECT_EQ(acc.Value(), 0xcbf43926u);
}

TEST(Crc32, TextFormIsEightLowerHexDigits) {
  EXPECT_EQ(FormatCrc(0xcbf43926), "cbf43926");
  EXPECT_EQ(FormatCrc(0x1), "00000001");
  EXPECT_EQ(ParseCrc("cbf43926"), 0xcbf43926u);
  EXPECT_EQ(ParseCrc("00000000"), 0u);
  // The last two have the right length of eight, so a length check alone would let them through to
  // a number parser that skips spaces or takes a sign.
  for (const char* bad : {"", "cbf4392", "cbf439260", "CBF43926", "cbf4392g", " bf43926", "-bf43926"}) {
    EXPECT_FALSE(ParseCrc(bad)) << bad;
  }
}

}  // namespace
}  // namespace assets
