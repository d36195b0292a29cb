/*
 * Tests the envelope that HttpUtil puts around a request. init stores the application id, the RSA
 * public key and the version; a fresh AES key and IV are then drawn per request and passed to
 * getHeaders, which seals the key, and to getBody, which encrypts the text. The same key and IV
 * must be given to decryptData to open the result. HttpUtil keeps its settings in static state, so
 * the fixture resets it around each test, while a scoped capture collects whatever gets logged.
 */
#include "sdk/http_envelope/http_util.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "sdk/http_envelope/base64.h"
#include "sdk/http_envelope/envelope_error.h"
#include "tests/sdk/http_envelope/rsa_test_key.h"

namespace VQ::SDK {
namespace {

class HttpUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { HttpUtil::ResetForTests(); }
  void TearDown() override { HttpUtil::ResetForTests(); }

  static void InitWithTestKey() {
    // init expects the XML key wrapped in Base64, not the plain XML.
    HttpUtil::init("app-7", Base64Encode(testing::RsaTestKey::Shared().PublicXml()), "1.2.3");
  }

  engine::ScopedCapture log_;
};

TEST_F(HttpUtilTest, HeadersComeInOrderWithASealedKey) {
  InitWithTestKey();
  std::string key = HttpUtil::GetAesKey();
  std::string iv = HttpUtil::GetIv();
  std::string text = HttpUtil::getHeaders(key, iv);

  // ordered_json keeps the members as they arrive. The default json type sorts them by name, which
  // would make the order check below meaningless.
  auto headers = nlohmann::ordered_json::parse(text);
  std::vector<std::string> names;
  for (auto it = headers.begin(); it != headers.end(); ++it) names.push_back(it.key());
  EXPECT_EQ(names, (std::vector<std::string>{"X-ORVI-APP-ID", "X-ORVI-VERSION", "Content-Type", "X-ORVI-AUTH"}));
  EXPECT_EQ(headers["X-ORVI-APP-ID"], "app-7");
  EXPECT_EQ(headers["X-ORVI-VERSION"], "1.2.3");
  EXPECT_EQ(headers["Content-Type"], "application/json");
  EXPECT_EQ(text.find(' '), std::string::npos);  // compact
  EXPECT_EQ(text.find("\\/"), std::string::npos);  // Base64 slashes are not escaped

  std::string auth = headers["X-ORVI-AUTH"];
  // The underscore isn't in the standard Base64 alphabet, so neither half can contain the
  // separator and the first match is the true split.
  std::size_t split = auth.find("__");
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(auth.find("__", split + 1), std::string::npos);
  EXPECT_EQ(split, 344u);
  EXPECT_EQ(testing::RsaTestKey::Shared().Decrypt(auth.substr(0, split)), key);
  EXPECT_EQ(auth.substr(split + 2), Base64Encode(iv));
  // A 16-byte IV gives 24 Base64 characters, and the 2 skipped are the separator itself.
  EXPECT_EQ(auth.size() - split - 2, 24u);
}

TEST_F(HttpUtilTest, AuthCarriesTheIvOfTheKnownAnswer) {
  InitWithTestKey();
  std::string auth = HttpUtil::GetAuthParam("0123456789abcdef0123456789abcdef", "abcdef9876543210");
  // Only the tail from the separator on is compared, because the sealed key in front has random
  // padding and differs on each call.
  EXPECT_EQ(auth.substr(auth.find("__")), "__YWJjZGVmOTg3NjU0MzIxMA==");
}

TEST_F(HttpUtilTest, BodyOpensWithTheSameKeyAndIv) {
  InitWithTestKey();
  const std::string key = "0123456789abcdef0123456789abcdef";
  const std::string iv = "abcdef9876543210";
  EXPECT_EQ(HttpUtil::getBody("{\"a\":\"\xC3\xA9\"}", key, iv), "{\"encrypted_data\":\"eLmcpHh0rh+1+EKg8BbZcg==\"}");

  const std::string texts[] = {"", "{\"name\":\"\xE7\x8E\xA9\xE5\xAE\xB6\",\"n\":1}", std::string(48, 'q')};
  for (const std::string& text : texts) {
    auto body = nlohmann::json::parse(HttpUtil::getBody(text, key, iv));
    EXPECT_EQ(body.size(), 1u);
    // The empty text must survive as well: it is still encrypted to a full padding block and not
    // sent as an empty member.
    EXPECT_EQ(HttpUtil::decryptData(body["encrypted_data"].get<std::string>(), key, iv), text);
  }
}

TEST_F(HttpUtilTest, WithoutInitTheVersionIsTheApplicationsAndNoKeyIsSet) {
  engine::App::ResetForTests();
  EXPECT_EQ(HttpUtil::mVersion(), "1.0.0");
  // Starts again from the unset state, so that the second reading can't lean on anything kept from
  // the first.
  HttpUtil::ResetForTests();
  engine::App::SetVersion("4.5.6");
  EXPECT_EQ(HttpUtil::mVersion(), "4.5.6");
  engine::App::ResetForTests();
  try {
    // Without init there is no XML key, so sealing fails instead of producing headers with an
    // unsealed key.
    HttpUtil::getHeaders(HttpUtil::GetAesKey(), HttpUtil::GetIv());
    ADD_FAILURE() << "headers made without a key";
  } catch (const EnvelopeError& e) {
    EXPECT_EQ(e.kind(), EnvelopeError::Kind::Crypto);
  }
}

TEST_F(HttpUtilTest, BadKeyTextInInitChangesNothing) {
  InitWithTestKey();
  // '<' is outside the Base64 alphabet, so decoding throws. The id and version passed along must
  // not be stored either, or the envelope would mix two configurations.
  EXPECT_THROW(HttpUtil::init("other", "<RSAKeyValue>", "9"), EnvelopeError);
  EXPECT_EQ(HttpUtil::mAppid, "app-7");
  EXPECT_EQ(HttpUtil::mXmlKey, testing::RsaTestKey::Shared().PublicXml());
  EXPECT_EQ(HttpUtil::mVersion(), "1.2.3");
}

TEST_F(HttpUtilTest, InitWithBase64ThatIsNoKeyFailsAtHeaders) {
  // The text is valid Base64, so init accepts it. The missing modulus only matters once a key has
  // to be sealed.
  HttpUtil::init("a", Base64Encode("<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>"), "1");
  EXPECT_THROW(HttpUtil::getHeaders(HttpUtil::GetAesKey(), HttpUtil::GetIv()), EnvelopeError);
}

TEST_F(HttpUtilTest, LoggingIsOffUntilAskedForAndNeverShowsTheKey) {
  InitWithTestKey();
  const std::string key = HttpUtil::GetAesKey();
  const std::string iv = HttpUtil::GetIv();
  std::string body = HttpUtil::getBody("secret body", key, iv);
  HttpUtil::getHeaders(key, iv);
  EXPECT_EQ(log_->Size(), 0u);

  HttpUtil::setLogger(true);
  body = HttpUtil::getBody("{\"x\":1}", key, iv);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Plain,
                             "Begin OrviGameSDK------------>>>>>>>>>> body\n{\"x\":1}\n"
                             "<<<<<<<<<<--------------------End"));
  HttpUtil::getHeaders(key, iv);
  EXPECT_TRUE(log_->Contains("Begin OrviGameSDK------------>>>>>>>>>> header\n{\"X-ORVI-APP-ID\""));
  HttpUtil::decryptData(nlohmann::json::parse(body)["encrypted_data"].get<std::string>(), key, iv);
  EXPECT_TRUE(log_->Contains("decryptData\n{\"x\":1}\n"));
  // An absent text is logged as an empty line between the markers.
  HttpUtil::log("none", std::nullopt);
  EXPECT_TRUE(log_->Contains("> none\n\n<<<"));

  // The headers were logged above, but they hold the key only in sealed form and the IV only as
  // Base64, so neither plain text may appear.
  EXPECT_EQ(log_->Count(key), 0u);
  EXPECT_EQ(log_->Count(iv), 0u);
}

TEST_F(HttpUtilTest, FailedDecryptionLogsNothing) {
  HttpUtil::setLogger(true);
  // The '!' is outside the Base64 alphabet. Even the opening marker must not be logged, so logging
  // has to wait until decryption has succeeded.
  EXPECT_THROW(HttpUtil::decryptData("not base64!", "0123456789abcdef0123456789abcdef", "abcdef9876543210"),
               EnvelopeError);
  EXPECT_EQ(log_->Size(), 0u);
}

}  // namespace
}  // namespace VQ::SDK
