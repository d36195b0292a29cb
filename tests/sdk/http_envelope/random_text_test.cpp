/*
 * Pins how random bytes become key and IV text. FixedBytes stands in for the random source, so
 * each drawn byte and its character can be predicted and an extra draw is noticed; one test uses
 * the default source and checks shape and spread instead.
 */
#include "sdk/http_envelope/random_text.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sdk/http_envelope/http_util.h"

namespace VQ::SDK {
namespace {

// Hands out the given bytes in order, then fails the test if more are asked.
class FixedBytes : public IRandomSource {
 public:
  explicit FixedBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  void Fill(std::span<std::uint8_t> out) override {
    for (std::uint8_t& b : out) {
      if (next_ == bytes_.size()) {
        // Reports the failure without aborting and goes on with zeros, so the caller still gets a
        // filled buffer.
        ADD_FAILURE() << "source exhausted";
        b = 0;
        continue;
      }
      b = bytes_[next_++];
    }
  }
  std::size_t used() const { return next_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

TEST(RandomText, MapsBytesByRemainderAndRedrawsBiasedOnes) {
  // 248..255 would favour "A".."H"; they are skipped, not folded in.
  FixedBytes source({0, 248, 61, 255, 62, 247, 9, 36});
  // The alphabet has 62 characters and 248 is 4 * 62, so 248 and 255 are redrawn. The rest give 0
  // -> A, 61 -> z, 62 -> 0 -> A, 247 -> 61 -> z, 9 -> J and 36 -> a.
  EXPECT_EQ(RandomText(source, HttpUtil::_chars, 6), "AzAzJa");
  EXPECT_EQ(source.used(), 8u);
}

TEST(RandomText, DrawsOnlyTheBytesItNeeds) {
  FixedBytes source({1, 2, 3, 4});
  EXPECT_EQ(RandomText(source, HttpUtil::_chars, 2), "BC");
  // Reading ahead in the first call would have used up 3 and 4.
  EXPECT_EQ(RandomText(source, HttpUtil::_chars, 2), "DE");
}

TEST(RandomText, SecureKeysHaveTheRightShapeAndCoverTheAlphabet) {
  HttpUtil::ResetForTests();
  std::set<std::string> keys;
  std::set<char> seen;
  for (int i = 0; i < 500; ++i) {
    std::string key = HttpUtil::GetAesKey();
    std::string iv = HttpUtil::GetIv();
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);
    for (char c : key + iv) {
      ASSERT_NE(HttpUtil::_chars.find(c), std::string_view::npos) << c;
      seen.insert(c);
    }
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 500u);
  // 500 rounds of 48 characters make 24000 draws, about 387 per character, so a missing one points
  // to the mapping and not to chance.
  EXPECT_EQ(seen.size(), 62u);
}

TEST(RandomText, InjectedSourceDrivesKeyAndIv) {
  // 48 bytes are exactly 32 for the key and 16 for the IV, and all lie below 62, so none is
  // redrawn. The key must be drawn first.
  std::vector<std::uint8_t> bytes(48);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  HttpUtil::SetRandomSource(std::make_shared<FixedBytes>(bytes));
  EXPECT_EQ(HttpUtil::GetAesKey(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(HttpUtil::GetIv(), "6789abcdefghijkl");
  HttpUtil::ResetForTests();
}

}  // namespace
}  // namespace VQ::SDK
