#pragma once
// The cryptographic primitives of the encrypted HTTP envelope, in the forms
// the publisher's server speaks: RSA with PKCS#1 v1.5 padding for the
// per-request key, AES-256-CBC with PKCS#7 padding for bodies, Base64 text
// outside. Every failure is an EnvelopeError.
#include <optional>
#include <string>
#include <string_view>

namespace VQ::SDK {

class EncryptDataUtil {
 public:
  // Base64 of the RSA encryption (PKCS#1 v1.5) of the UTF-8 bytes of
  // `aes_key` under `publicKey` (XML key form). Random padding: two calls
  // give different texts.
  static std::string RSAEncrypt(std::string_view aes_key, std::string_view publicKey);

  // Base64 of AES-256-CBC with PKCS#7 padding over the bytes of `data`; the
  // key must be exactly 32 bytes and the IV exactly 16.
  static std::string AESCBCEncrypt(std::string_view data, std::string_view aes_key, std::string_view iv);

  // The reverse: Base64-decodes `data`, decrypts it, checks the padding and
  // reads the result as UTF-8 (ill-formed sequences become U+FFFD).
  static std::string AESCBCDecrypt(std::string_view data, std::string_view aes_key, std::string_view iv);

  // Hex of the MD5 of the text, upper- or lower-case; nullopt for no text.
  static std::optional<std::string> md5(std::optional<std::string_view> text, bool upperCase);
  // Lower-case hex of the SHA-256 of the text.
  static std::string sha256(std::string_view text);
  // Lower-case hex of HMAC-SHA1 of the text under the key.
  static std::string HMACSHA1Encrypt(std::string_view text, std::string_view key);
};

}  // namespace VQ::SDK
