#pragma once
// The pieces of the publisher's encrypted HTTP envelope, for the scripts that
// send the requests: a fresh AES key and IV per request, the header set and
// the encrypted body as JSON text, and the opening of an encrypted answer.
//
//   HttpUtil::init(appid, base64OfXmlKey, version);      // once
//   auto key = HttpUtil::GetAesKey(), iv = HttpUtil::GetIv();
//   headers = HttpUtil::getHeaders(key, iv);
//   body = HttpUtil::getBody(plainJson, key, iv);
//   answer = HttpUtil::decryptData(encryptedAnswer, key, iv);
//
// The server's key, the application id and the version are settings that the
// scripts supply; the host holds no key of its own. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/http_envelope/random_source.h"

namespace VQ::SDK {

class HttpUtil {
 public:
  // The alphabet of generated keys and IVs: A-Z, 0-9, a-z.
  static constexpr std::string_view _chars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
  static constexpr std::size_t kAesKeyLength = 32;
  static constexpr std::size_t kIvLength = 16;

  // When true, `log` writes to the engine log. Off by default: the body and
  // the decrypted answers may hold player data.
  static inline bool LOGGER = false;
  // Sent in "X-ORVI-APP-ID".
  static inline std::string mAppid;
  // The server's RSA public key in XML key form (already Base64-decoded).
  static inline std::string mXmlKey;
  // Sent in "X-ORVI-VERSION". Until `init` sets it, it is the application's
  // version text (engine::App::Version), read on first use (after start-up
  // has set it) rather than when the program loads.
  static std::string& mVersion();

  // Decodes `xmlKey` first, so a bad key text throws EnvelopeError (Format)
  // and leaves all three settings as they were.
  static void init(std::string_view appid, std::string_view xmlKey, std::string_view version);

  static std::string GetAesKey();
  static std::string GetIv();

  // Base64(RSA(aes_key)) + "__" + Base64(iv). Throws EnvelopeError (Crypto)
  // before `init` or when mXmlKey is not a usable key.
  static std::string GetAuthParam(std::string_view aes_key, std::string_view iv);

  // {"X-ORVI-APP-ID":..,"X-ORVI-VERSION":..,"Content-Type":"application/json","X-ORVI-AUTH":..}
  static std::string getHeaders(std::string_view aes_key, std::string_view iv);
  // {"encrypted_data":<Base64 of the AES encryption of param>}
  static std::string getBody(std::string_view param, std::string_view aes_key, std::string_view iv);
  static std::string decryptData(std::string_view encrypted_data, std::string_view aes_key, std::string_view iv);

  static void setLogger(bool isLogger);
  // One plain engine-log entry framed by the SDK's begin and end marks; nothing
  // when LOGGER is false. No content writes an empty middle line.
  static void log(std::string_view tag, std::optional<std::string_view> content);

  // The source of key and IV bytes; null restores the secure default.
  static void SetRandomSource(std::shared_ptr<IRandomSource> source);
  // Back to the defaults above, with the secure random source.
  static void ResetForTests();
};

}  // namespace VQ::SDK
