/*
 * Exercises three text codecs: gzip packing with a key layer, LZW code lists, and seeded
 * scrambling in text, buffer and binary forms. Gzip and scrambling keep their keys and limits in
 * static settings, so their fixtures restore the defaults after each test and capture the log to
 * check what a failure reports. LZW tests need no fixture because its failures show up as
 * exceptions. Most tests run a round trip, then feed damaged input and pin down how it is refused:
 * an empty result, one error line or a given exception type.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_log.h"
#include "runtime/codecs/encrypts.h"
#include "runtime/codecs/gzip_compression.h"
#include "runtime/codecs/gzip_stream.h"
#include "runtime/codecs/lzw_compression.h"
#include "runtime/errors.h"
#include "runtime/text/base64.h"

namespace {

class GzipTextTest : public ::testing::Test {
 protected:
  // The key and the output limit are static, so without this reset a test that changes them would
  // alter the results of the tests after it.
  void TearDown() override { GzipCompression::ResetSettingsForTests(); }
  engine::ScopedCapture log_;

  size_t ErrorLines() { return log_->Count(GzipCompression::kDecompressErrorPrefix); }
};

TEST_F(GzipTextTest, RoundTripsAnyText) {
  // The last text passes its length, 3 + 1 + 6 = 10 bytes; built from the literal alone it would
  // stop at the NUL and test only "nul".
  const std::string texts[] = {
      "", "a", "存档数据 {\"level\":3,\"名字\":\"勇者\"}", "\xF0\x9F\x98\x80 emoji",
      std::string(200000, 'x') + "tail", std::string("nul\0inside", 10)};
  for (const auto& t : texts) {
    std::string packed = GzipCompression::Compress(t);
    EXPECT_TRUE(text::Base64Decode(packed).has_value());
    EXPECT_EQ(GzipCompression::Decompress(packed), t);
  }
  EXPECT_EQ(log_->Size(), 0u);
}

// Texts written by another gzip encoder (one of them with two members).
TEST_F(GzipTextTest, DecodesTextsFromOtherEncoders) {
  // No key is set here, so these fixed texts decode under the default key. Changing that key or
  // the layering breaks this test even while the round trips still pass.
  EXPECT_EQ(GzipCompression::Decompress(
                "A1kROzAecHh2dXFwcAE+WwYBECVZYERiWVthfh4FOjk1HWRcTW5bfnB2fFRQRQYMcHh2dQ=="),
            "存档 save v1 ✓");
  EXPECT_EQ(GzipCompression::Decompress("A1kROzAecHh2dXFwcAI9IS4xHipAaHJ1eQFSQS0KOzMwHnBfXkNXcnBzCiwjMzgb"
                                        "egkCekpACH4KPCACNA0aC3VTcXJwc3ZQ"),
            "first|second");
}

TEST_F(GzipTextTest, DamagedTextsGiveEmptyWithOneErrorLine) {
  std::string good = GzipCompression::Compress("some save text that is long enough to damage");
  std::string inner = *text::Base64Decode(good);
  std::string flipped = good;
  // Choosing between A and B guarantees a changed character that is still in the base64 alphabet,
  // so the damage has to be noticed after base64 decoding.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    const char* name;
    std::string input;
  };
  // Each case fails at a different depth. Dropping 8 characters removes two whole base64 groups,
  // so the rest still decodes but the stream is short. Keeping only 8 characters leaves six bytes,
  // fewer than the ten of a gzip header.
  const Case cases[] = {
      {"not base64", "this is not base64!"},
      {"flipped character", flipped},
      {"truncated", good.substr(0, good.size() - 8)},
      {"inner text not gzip", GzipCompression::Compress("x").substr(0, 8)},
      {"plain base64 without the key layer", text::Base64Encode(codecs::GzipBytes("abc"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_->Clear();
    EXPECT_EQ(GzipCompression::Decompress(c.input), "");
    // The first count wants the decompress prefix exactly once; the second shows that no other
    // error line came with it.
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(log_->Texts(engine::LogLevel::Error).size(), 1u);
  }
}

TEST_F(GzipTextTest, KeyIsASettingAndNeverLogged) {
  std::string under_default = GzipCompression::Compress("secret save");
  GzipCompression::SetKey("AnotherKey1234");
  EXPECT_EQ(GzipCompression::Decompress(GzipCompression::Compress("secret save")), "secret save");
  // A text packed under the old key gives an empty result and one error line instead of garbage,
  // so the log searched below has a real failure in it.
  EXPECT_EQ(GzipCompression::Decompress(under_default), "");
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_FALSE(log_->Contains("AnotherKey1234"));
  EXPECT_FALSE(log_->Contains(GzipCompression::kDefaultKey));
  EXPECT_THROW(GzipCompression::SetKey(""), runtime::ArgumentError);
}

TEST_F(GzipTextTest, OutputIsCapped) {
  std::string packed = GzipCompression::Compress(std::string(100000, 'z'));
  // The limit is inclusive: 100000 bytes pass a limit of 100000, while at 99999 the whole text is
  // refused rather than cut short.
  GzipCompression::SetMaxDecompressedBytes(100000);
  EXPECT_EQ(GzipCompression::Decompress(packed).size(), 100000u);
  GzipCompression::SetMaxDecompressedBytes(99999);
  EXPECT_EQ(GzipCompression::Decompress(packed), "");
  EXPECT_EQ(ErrorLines(), 1u);
}

TEST(LzwCodes, GoldenCases) {
  // Codes 0 to 255 are single units and new entries start at 256. Output runs a=97 (adds ab=256),
  // b=98 (adds ba=257), ab=256 (adds aba=258), then aba=258.
  EXPECT_EQ(LZWCompression::CompressToString("abababa"), "97,98,256,258");
  EXPECT_EQ(LZWCompression::Compress("abababa"), (std::vector<int32_t>{97, 98, 256, 258}));
  EXPECT_EQ(LZWCompression::DecompressByString("97,98,256,258"), "abababa");
  EXPECT_EQ(LZWCompression::CompressToString(""), "");
  EXPECT_EQ(LZWCompression::DecompressByString(""), "");
  // Code 256 is used before the decoder has finished defining it. It then stands for the previous
  // entry plus that entry's own first unit, "a" + "a", which gives "aaa" in total.
  EXPECT_EQ(LZWCompression::Decompress({97, 256}), "aaa");
  EXPECT_EQ(LZWCompression::DecompressByString(" 97 ,+98"), "ab");
}

// Characters are UTF-16 units: é (U+00E9) is one unit of two UTF-8 bytes.
TEST(LzwCodes, CodesLatinUnitsNotBytes) {
  EXPECT_EQ(LZWCompression::CompressToString("éé"), "233,233");
  // Codes 233 and 255 become two UTF-8 bytes each and code 0 becomes one NUL, hence the explicit
  // length of 5.
  EXPECT_EQ(LZWCompression::DecompressByString("233,255,0"), std::string("é\xC3\xBF\0", 5));
  std::string text = "naïve café, ÿ\x7f over and over and over";
  EXPECT_EQ(LZWCompression::Decompress(LZWCompression::Compress(text)), text);
}

TEST(LzwCodes, RefusesWhatItCannotCode) {
  // The starting table ends at 255, so a unit above it has no code. The emoji fails as well, since
  // both of its surrogate units are far above 255.
  EXPECT_THROW(LZWCompression::Compress("a存"), runtime::KeyNotFoundError);
  EXPECT_THROW(LZWCompression::Compress("\xF0\x9F\x98\x80"), runtime::KeyNotFoundError);
  struct Case {
    std::vector<int32_t> codes;
  };
  // A first code must be a single unit, because there is no previous entry to build on. After 97
  // the highest usable code is 256, so 257 is refused; after 97, 98 it is 257, so 259 is refused.
  const Case bogus[] = {{{}}, {{256}}, {{-1}}, {{97, 257}}, {{97, -5}}, {{97, 98, 259}}};
  for (const auto& c : bogus) EXPECT_ANY_THROW(LZWCompression::Decompress(c.codes));
  EXPECT_THROW(LZWCompression::Decompress({97, 98, 259}), runtime::KeyNotFoundError);
  EXPECT_THROW(LZWCompression::Decompress({}), runtime::ArgumentOutOfRangeError);
  EXPECT_THROW(LZWCompression::DecompressByString("97,,98"), runtime::FormatError);
  EXPECT_THROW(LZWCompression::DecompressByString("97,"), runtime::FormatError);
  EXPECT_THROW(LZWCompression::DecompressByString("5.0"), runtime::FormatError);
  // One above the int32 maximum fails while parsing. The int32 minimum on the next line parses,
  // and fails only when it is looked up as a code.
  EXPECT_THROW(LZWCompression::DecompressByString("97,2147483648"), runtime::OverflowError);
  EXPECT_THROW(LZWCompression::DecompressByString("-2147483648"), runtime::KeyNotFoundError);
}

class EncryptsTest : public ::testing::Test {
 protected:
  // The default binary key is static and one test replaces it, so it has to be restored here.
  void TearDown() override { Encrypts::ResetSettingsForTests(); }
  engine::ScopedCapture log_;
};

TEST_F(EncryptsTest, TextFormRoundTripsAndIsIdempotent) {
  const int32_t keys[] = {0, 42, -7, INT32_MAX, INT32_MIN};
  for (int32_t key : keys) {
    SCOPED_TRACE(key);
    std::string once = Encrypts::Encode("存档 text", key);
    EXPECT_TRUE(Encrypts::IsEncrypt(once, key));
    // Encoding an already encoded text under the same key returns it unchanged, so a single Decode
    // is enough however often it was encoded.
    EXPECT_EQ(Encrypts::Encode(once, key), once);
    EXPECT_EQ(Encrypts::Decode(once, key), "存档 text");
  }
  EXPECT_EQ(log_->Size(), 0u);
}

TEST_F(EncryptsTest, HeaderIsTheScrambledSeed) {
  std::string bytes = *text::Base64Decode(Encrypts::Encode("", 5));
  // With no text to carry, the four header bytes are all that remains.
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(Encrypts::Decode(Encrypts::Encode("", 5), 5), "");
  EXPECT_NE(bytes.substr(0, 4), std::string("\0\0\0\0", 4));
}

TEST_F(EncryptsTest, DecodeFailures) {
  std::string packed = Encrypts::Encode("hello", 1);
  EXPECT_FALSE(Encrypts::IsEncrypt(packed, 2));
  // Decode treats bad input in three ways. A wrong key gives an empty text and one error, text
  // that is not base64 comes back as it was, and base64 of under four bytes gives an empty text;
  // the last two log nothing.
  EXPECT_EQ(Encrypts::Decode(packed, 2), "");
  EXPECT_EQ(log_->Count(Encrypts::kWrongKeyError), 1u);
  EXPECT_EQ(log_->Texts(engine::LogLevel::Error).size(), 1u);

  log_->Clear();
  EXPECT_EQ(Encrypts::Decode("plain text, not base64", 1), "plain text, not base64");
  EXPECT_FALSE(Encrypts::IsEncrypt("plain text, not base64", 1));
  EXPECT_FALSE(Encrypts::IsEncrypt("Zg==", 1));  // under 4 bytes
  EXPECT_EQ(Encrypts::Decode("Zg==", 1), "");
  EXPECT_EQ(log_->Size(), 0u);
}

TEST_F(EncryptsTest, BufferFormIsItsOwnInverse) {
  // 300 bytes cover every byte value once and then start over at 0.
  std::vector<uint8_t> original(300);
  for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i);
  auto buffer = original;
  // The buffer is changed in place and returned by reference, so a caller that still needs the
  // plain bytes must copy them first.
  EXPECT_EQ(&Encrypts::EncodeNoGC(buffer, -99), &buffer);
  EXPECT_NE(buffer, original);
  Encrypts::DecodeNoGC(buffer, -99);
  EXPECT_EQ(buffer, original);
}

TEST_F(EncryptsTest, TextToBinaryForm) {
  auto bytes = Encrypts::EncodeTextToBinary("hello");
  // Nine unscrambled prefix bytes plus one byte for each of the five text bytes; the XOR with the
  // key starts at index 9.
  ASSERT_EQ(bytes.size(), 14u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 9), "Velmotrix");
  const std::string key = "Pexol31847262";
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bytes[9 + i], static_cast<uint8_t>("hello"[i] ^ key[i]));
  EXPECT_EQ(Encrypts::EncodeTextToBinary("hello", ""), bytes);
  auto other = Encrypts::EncodeTextToBinary("hello", "k");
  EXPECT_EQ(other[9], static_cast<uint8_t>('h' ^ 'k'));
  Encrypts::SetDefaultBinaryKey("z");
  // Index 10 is the second text byte, and it meets 'z' again because a one-character key repeats.
  EXPECT_EQ(Encrypts::EncodeTextToBinary("hi")[10], static_cast<uint8_t>('i' ^ 'z'));
}

}  // namespace
