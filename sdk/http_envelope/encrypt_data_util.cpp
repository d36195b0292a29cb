/*
 * Wraps OpenSSL's RSA, AES-256-CBC, digest and HMAC calls so that callers pass and receive text.
 * Encryption runs the cipher first and Base64 last, and decryption goes the other way, ending with
 * a UTF-8 clean-up. Both AES directions share one routine that differs only in a flag, and the
 * digests and the HMAC share one hex writer. OpenSSL failures are turned into exceptions through
 * ThrowCryptoError, and no state is kept between calls.
 */
#include "sdk/http_envelope/encrypt_data_util.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/http_envelope/base64.h"
#include "sdk/http_envelope/envelope_error.h"
#include "sdk/http_envelope/rsa_xml_key.h"
#include "runtime/text/utf.h"

namespace VQ::SDK {
namespace {

constexpr std::size_t kAesKeyBytes = 32;
constexpr std::size_t kAesIvBytes = 16;

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// OpenSSL receives the key and IV as bare pointers and reads 32 and 16 bytes whatever their real
// length, so this check must come before the cipher is started.
void CheckAesSizes(std::string_view key, std::string_view iv) {
  if (key.size() != kAesKeyBytes) {
    throw EnvelopeError(EnvelopeError::Kind::Crypto,
                        "AES key must be 32 bytes, got " + std::to_string(key.size()));
  }
  if (iv.size() != kAesIvBytes) {
    throw EnvelopeError(EnvelopeError::Kind::Crypto,
                        "AES IV must be 16 bytes, got " + std::to_string(iv.size()));
  }
}

// Runs one complete CBC pass. Encrypting 20 bytes shows the flow: the buffer holds 36, the update
// writes one full block of 16 and keeps 4 bytes back, and the final call pads those to another 16,
// for a total of 32.
std::vector<std::uint8_t> AesCbc(std::string_view input, std::string_view key, std::string_view iv,
                                 bool encrypt) {
  CheckAesSizes(key, iv);
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), Bytes(key), Bytes(iv),
                                 encrypt ? 1 : 0, nullptr) != 1) {
    ThrowCryptoError("cannot start AES-256-CBC");
  }
  // The extra block leaves room for PKCS#7 padding, which adds 1 to 16 bytes: 15 bytes become 16,
  // but 16 become 32.
  std::vector<std::uint8_t> out(input.size() + kAesIvBytes);
  int written = 0;
  int total = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, Bytes(input), static_cast<int>(input.size())) != 1) {
    ThrowCryptoError(encrypt ? "AES encryption failed" : "AES decryption failed");
  }
  total = written;
  // The final call writes after what the update produced, and reuses `written` for its own count,
  // which is why the first count was saved in `total`.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
    // On decryption this is the padding check: a wrong key or IV lands here.
    ThrowCryptoError(encrypt ? "AES encryption failed" : "AES decryption failed (wrong key, IV or data)");
  }
  total += written;
  // Cuts off the unused tail; after decryption this also leaves the padding out of the result.
  out.resize(static_cast<std::size_t>(total));
  return out;
}

// Each byte gives two digits, high half first, so 0x4F becomes "4F" or "4f" and leading zeros are
// kept.
std::string Hex(const unsigned char* bytes, std::size_t size, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::string DigestHex(const char* algorithm, std::string_view text, bool upperCase) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_MD* md = EVP_MD_fetch(nullptr, algorithm, nullptr);
  int ok = md != nullptr && EVP_Digest(text.data(), text.size(), digest, &size, md, nullptr) == 1;
  // The digest object is a raw pointer, so it is released before the throw below; freeing null
  // does nothing.
  EVP_MD_free(md);
  if (!ok) ThrowCryptoError(std::string("cannot compute ") + algorithm);
  return Hex(digest, size, upperCase);
}

}  // namespace

// PKCS#1 v1.5 padding takes at least 11 bytes of the modulus size, so a 2048-bit key (256 bytes)
// accepts at most 245 bytes; longer input makes the library call fail and throws.
std::string EncryptDataUtil::RSAEncrypt(std::string_view aes_key, std::string_view publicKey) {
  EvpPkeyPtr key = RsaPublicKeyFromXml(publicKey);
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
    ThrowCryptoError("cannot start RSA encryption");
  }
  std::size_t size = 0;
  // With a null output this call encrypts nothing and only reports the largest size the result can
  // have; the second call then stores the real length in `size`.
  if (EVP_PKEY_encrypt(ctx.get(), nullptr, &size, Bytes(aes_key), aes_key.size()) <= 0) {
    ThrowCryptoError("RSA encryption failed");
  }
  std::vector<std::uint8_t> out(size);
  if (EVP_PKEY_encrypt(ctx.get(), out.data(), &size, Bytes(aes_key), aes_key.size()) <= 0) {
    ThrowCryptoError("RSA encryption failed");
  }
  out.resize(size);
  return Base64Encode(out);
}

std::string EncryptDataUtil::AESCBCEncrypt(std::string_view data, std::string_view aes_key, std::string_view iv) {
  return Base64Encode(AesCbc(data, aes_key, iv, true));
}

// The error kind shows which stage failed: text that is not Base64 throws Format, while a bad key
// size, a wrong block length or bad padding throws Crypto.
std::string EncryptDataUtil::AESCBCDecrypt(std::string_view data, std::string_view aes_key, std::string_view iv) {
  std::vector<std::uint8_t> cipher = Base64Decode(data);
  std::vector<std::uint8_t> plain = AesCbc(
      std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()), aes_key, iv, false);
  return text::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

// Missing text and empty text differ: nullopt passes through, while an empty string is hashed and
// gives 32 digits like any other.
std::optional<std::string> EncryptDataUtil::md5(std::optional<std::string_view> text, bool upperCase) {
  if (!text) return std::nullopt;
  return DigestHex("MD5", *text, upperCase);
}

std::string EncryptDataUtil::sha256(std::string_view text) { return DigestHex("SHA256", text, false); }

std::string EncryptDataUtil::HMACSHA1Encrypt(std::string_view text, std::string_view key) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  std::size_t size = 0;
  static const unsigned char kNoKey = 0;  // the library wants a pointer even for an empty key
  const void* keyBytes = key.empty() ? static_cast<const void*>(&kNoKey) : key.data();
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, keyBytes, key.size(), Bytes(text), text.size(),
                mac, sizeof(mac), &size) == nullptr) {
    ThrowCryptoError("cannot compute HMAC-SHA1");
  }
  return Hex(mac, size, false);
}

}  // namespace VQ::SDK
