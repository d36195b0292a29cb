/*
 * Generates an RSA pair with OpenSSL, renders it as XML key text and opens blocks sealed with its
 * public half. The constructor prepares a compact public form and a spread-out full form once;
 * Decrypt then works on the private key without changing the object, which lets the tests share
 * one constant instance.
 */
#include "tests/sdk/http_envelope/rsa_test_key.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>

#include "sdk/http_envelope/base64.h"

namespace VQ::SDK::testing {
namespace {

std::string NumberBase64(EVP_PKEY* key, const char* name) {
  // Starting from null makes OpenSSL allocate the number, so it has to be freed here.
  BIGNUM* n = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &n) != 1) throw std::runtime_error("no key member");
  // Sized to the number's significant bytes, so the big-endian output has no leading zero. An
  // exponent of 65537 becomes 01 00 01, or "AQAB".
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(BN_num_bytes(n)));
  BN_bn2bin(n, bytes.data());
  BN_free(n);
  return Base64Encode(bytes);
}

}  // namespace

const RsaTestKey& RsaTestKey::Shared() {
  // A local static is built on first use, so test programs that never ask for a key don't pay for
  // generating one.
  static const RsaTestKey key(2048);
  return key;
}

RsaTestKey::RsaTestKey(int bits) : key_(EVP_RSA_gen(static_cast<unsigned>(bits))) {
  if (!key_) throw std::runtime_error("cannot generate a test RSA key");
  std::string modulus = NumberBase64(key_.get(), OSSL_PKEY_PARAM_RSA_N);
  std::string exponent = NumberBase64(key_.get(), OSSL_PKEY_PARAM_RSA_E);
  publicXml_ = "<RSAKeyValue><Modulus>" + modulus + "</Modulus><Exponent>" + exponent +
               "</Exponent></RSAKeyValue>";
  // Splits the Base64 text itself, so that a reader must accept a line break in the middle of a
  // value and not just around it.
  std::string half = modulus.substr(0, modulus.size() / 2);
  fullXml_ = "<?xml version=\"1.0\"?>\n<RSAKeyValue>\n  <Modulus>\n    " + half + "\n    " +
             modulus.substr(half.size()) + "\n  </Modulus>\n  <Exponent> " + exponent +
             " </Exponent>\n  <P>" + NumberBase64(key_.get(), OSSL_PKEY_PARAM_RSA_FACTOR1) + "</P>\n  <D>" +
             NumberBase64(key_.get(), OSSL_PKEY_PARAM_RSA_D) + "</D>\n</RSAKeyValue>\n";
}

std::string RsaTestKey::Decrypt(std::string_view base64) const {
  std::vector<std::uint8_t> cipher = Base64Decode(base64);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
      EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr), &EVP_PKEY_CTX_free);
  // The call with a null output yields an upper bound for the size, and the second call replaces
  // it with the true length.
  std::size_t size = 0;
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
      EVP_PKEY_decrypt(ctx.get(), nullptr, &size, cipher.data(), cipher.size()) <= 0) {
    throw std::runtime_error("cannot start RSA decryption");
  }
  std::string out(size, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, cipher.data(),
                       cipher.size()) <= 0) {
    throw std::runtime_error("RSA decryption failed");
  }
  // Drops the unused tail: a 256-byte block that holds a 32-byte AES key must come back as 32
  // characters.
  out.resize(size);
  return out;
}

}  // namespace VQ::SDK::testing
