/*
 * Exercises the cryptographic helpers behind the HTTP envelope: AES-CBC with Base64 text, RSA
 * sealing with an XML public key, and the digests. Fixed vectors pin the exact output where it is
 * deterministic, and round trips cover the rest. RSA output changes from call to call, so it is
 * opened with the private half held by RsaTestKey. Failure tests check the kind of EnvelopeError,
 * since callers can tell bad Base64 from a failed cipher step only by that.
 */
#include "sdk/http_envelope/encrypt_data_util.h"

#include <gtest/gtest.h>

#include "sdk/http_envelope/envelope_error.h"
#include "tests/sdk/http_envelope/rsa_test_key.h"

namespace VQ::SDK {
namespace {

// The key's 32 characters are used directly as the 32 bytes of an AES-256 key.
constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
// CBC needs an IV of one block, here 16 characters used as 16 bytes.
constexpr std::string_view kIv = "abcdef9876543210";

// Computed independently with the openssl command line tool.
TEST(EncryptDataUtil, AesMatchesKnownAnswers) {
  struct Vector {
    std::string_view plain;
    std::string_view cipher;
  };
  // The first text is 10 bytes long and the second is empty. Both pad to one 16-byte block, hence
  // 24 Base64 characters each.
  constexpr Vector kVectors[] = {
      {"{\"a\":\"\xC3\xA9\"}", "eLmcpHh0rh+1+EKg8BbZcg=="},
      {"", "eMLMKwWRGewiFRmnqG3ddw=="},
  };
  for (const Vector& v : kVectors) {
    EXPECT_EQ(EncryptDataUtil::AESCBCEncrypt(v.plain, kKey, kIv), v.cipher);
    EXPECT_EQ(EncryptDataUtil::AESCBCDecrypt(v.cipher, kKey, kIv), v.plain);
  }
}

TEST(EncryptDataUtil, AesRoundTripsEveryLength) {
  const std::string texts[] = {
      "",
      "\xE7\x99\xBB\xE5\xBD\x95 \xF0\x9F\x98\x80 caf\xC3\xA9",  // Chinese, emoji, accent
      std::string(16, 'x'),                                  // exactly one block: a full padding block follows
      std::string(32, 'y'),
      std::string(1000, 'z'),
  };
  for (const std::string& text : texts) {
    std::string cipher = EncryptDataUtil::AESCBCEncrypt(text, kKey, kIv);
    std::size_t padded = (text.size() / 16 + 1) * 16;  // PKCS#7 always adds at least one byte
    // Base64 turns each started group of 3 bytes into 4 characters. For 16 bytes of text, padded
    // is 32 and the result (32 + 2) / 3 * 4 = 44; for 1000 bytes it is 1008 and 1344.
    EXPECT_EQ(cipher.size(), (padded + 2) / 3 * 4);
    EXPECT_EQ(EncryptDataUtil::AESCBCDecrypt(cipher, kKey, kIv), text);
  }
}

TEST(EncryptDataUtil, AesFailuresAreCleanErrors) {
  // 40 bytes pad to 48, which is exactly 64 Base64 characters without '='. Swapping the last four
  // for "AAA=" leaves valid Base64 of 45 + 2 = 47 bytes, no longer whole blocks, so the cipher
  // step fails rather than the decoding.
  const std::string good = EncryptDataUtil::AESCBCEncrypt(std::string(40, 'p'), kKey, kIv);
  struct Case {
    const char* what;
    std::string data;
    std::string_view key;
    std::string_view iv;
    EnvelopeError::Kind kind;
  };
  const Case cases[] = {
      {"not Base64", "%%%%", kKey, kIv, EnvelopeError::Kind::Format},
      {"wrong key", good, "ffffffffffffffffffffffffffffffff", kIv, EnvelopeError::Kind::Crypto},
      {"short key", good, "0123456789abcdef", kIv, EnvelopeError::Kind::Crypto},
      {"short IV", good, kKey, "abc", EnvelopeError::Kind::Crypto},
      {"cut cipher", good.substr(0, good.size() - 4) + "AAA=", kKey, kIv, EnvelopeError::Kind::Crypto},
  };
  for (const Case& c : cases) {
    try {
      EncryptDataUtil::AESCBCDecrypt(c.data, c.key, c.iv);
      ADD_FAILURE() << c.what << " decrypted";
    } catch (const EnvelopeError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
    }
  }
  // Encryption checks the key length too, so a short key isn't padded out or cut to fit.
  EXPECT_THROW(EncryptDataUtil::AESCBCEncrypt("x", "short", kIv), EnvelopeError);
}

TEST(EncryptDataUtil, DecryptReplacesBrokenUtf8) {
  std::string cipher = EncryptDataUtil::AESCBCEncrypt("ok\xFF", kKey, kIv);
  // 0xFF can't occur in UTF-8; it comes back as the three bytes of U+FFFD, while the valid
  // characters before it are kept.
  EXPECT_EQ(EncryptDataUtil::AESCBCDecrypt(cipher, kKey, kIv), "ok\xEF\xBF\xBD");
}

TEST(EncryptDataUtil, RsaSealsTheKeyForThePrivateHalfOnly) {
  const auto& pair = testing::RsaTestKey::Shared();
  std::string first = EncryptDataUtil::RSAEncrypt(kKey, pair.PublicXml());
  std::string second = EncryptDataUtil::RSAEncrypt(kKey, pair.PublicXml());
  // (256 + 2) / 3 * 4 = 344 characters.
  EXPECT_EQ(first.size(), 344u);  // 256 bytes for a 2048-bit modulus
  EXPECT_NE(first, second);       // random padding
  EXPECT_EQ(pair.Decrypt(first), kKey);
  EXPECT_EQ(pair.Decrypt(second), kKey);
  // The XML form with line breaks, blanks and private members reads the same.
  EXPECT_EQ(pair.Decrypt(EncryptDataUtil::RSAEncrypt(kKey, pair.FullXml())), kKey);
}

TEST(EncryptDataUtil, RsaRejectsTextThatIsNotAPublicKey) {
  const std::string xml = testing::RsaTestKey::Shared().PublicXml();
  // Cuts one whole element out of a good key. The closing tag is the member's name plus the three
  // characters "</>", so end lands just behind it.
  auto without = [&](std::string_view member) {
    std::string s = xml;
    std::size_t begin = s.find("<" + std::string(member) + ">");
    std::size_t end = s.find("</" + std::string(member) + ">") + member.size() + 3;
    return s.erase(begin, end - begin);
  };
  const std::string cases[] = {
      "",
      "not xml at all",
      without("Modulus"),
      without("Exponent"),
      "<RSAKeyValue><Modulus>!!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
      "<RSAKeyValue><Modulus></Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
      "<RSAKeyValue><Modulus>AAAA</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",  // zero modulus
  };
  for (const std::string& key : cases) {
    try {
      EncryptDataUtil::RSAEncrypt(kKey, key);
      ADD_FAILURE() << "accepted " << key;
    } catch (const EnvelopeError& e) {
      // Even broken Base64 inside the XML is reported as Crypto, not as Format, because the fault
      // lies in the key and not in the data.
      EXPECT_EQ(e.kind(), EnvelopeError::Kind::Crypto) << key;
    }
  }
}

TEST(EncryptDataUtil, DigestsMatchPublishedValues) {
  EXPECT_EQ(EncryptDataUtil::md5(std::string_view("abc"), false), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(EncryptDataUtil::md5(std::string_view("abc"), true), "900150983CD24FB0D6963F7D28E17F72");
  // A missing text has no digest: the result is empty rather than the digest of "".
  EXPECT_EQ(EncryptDataUtil::md5(std::nullopt, false), std::nullopt);
  EXPECT_EQ(EncryptDataUtil::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The message comes first and the key second; swapping them would give another digest.
  EXPECT_EQ(EncryptDataUtil::HMACSHA1Encrypt("The quick brown fox jumps over the lazy dog", "key"),
            "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
  EXPECT_EQ(EncryptDataUtil::HMACSHA1Encrypt("", ""), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

}  // namespace
}  // namespace VQ::SDK
