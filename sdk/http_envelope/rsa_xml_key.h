#pragma once
// The server's RSA public key in its XML key form: a root element whose
// children hold the modulus and the public exponent, each as Base64 of a
// big-endian unsigned number. Private members, when present, are ignored.
#include <memory>
#include <string_view>

#include <openssl/evp.h>

namespace VQ::SDK {

struct EvpPkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;

// Throws EnvelopeError (Crypto) when the text is not an RSA public key in
// XML form: a missing or empty member, bad Base64 inside it, or numbers that
// do not make a usable RSA key.
EvpPkeyPtr RsaPublicKeyFromXml(std::string_view xml);

}  // namespace VQ::SDK
