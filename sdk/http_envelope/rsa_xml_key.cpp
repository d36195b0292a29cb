/*
 * Turns an RSA public key in XML form into an OpenSSL key. A small text search, not a full XML
 * parser, finds the Modulus and Exponent elements; their Base64 content becomes two big numbers,
 * which are packed into a parameter list, built into a key and checked before the caller gets it.
 * Smart pointers own the OpenSSL objects, so a throw at any step releases what was made so far.
 */
#include "sdk/http_envelope/rsa_xml_key.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/param_build.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/http_envelope/base64.h"
#include "sdk/http_envelope/envelope_error.h"

namespace VQ::SDK {
namespace {

constexpr const char* kNotAKey = "not an RSA public key in XML form";

struct BnFree {
  void operator()(BIGNUM* n) const { BN_free(n); }
};
struct ParamBldFree {
  void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

bool IsNameEnd(char c) { return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/'; }

// The text between <name ...> and </name>; nullopt when the element is absent.
std::optional<std::string_view> ElementText(std::string_view xml, std::string_view name) {
  std::string open = "<" + std::string(name);
  std::string close = "</" + std::string(name) + ">";
  // For "<Exponent>AQAB</Exponent>", the name ends at index 9, which is also the '>'; the closing
  // tag starts at 14, so the 4 characters from index 10 are returned.
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    std::size_t after = at + open.size();
    // A longer name with the same beginning, such as "<ModulusSize>", is passed over and the
    // search goes on.
    if (after >= xml.size() || !IsNameEnd(xml[after])) continue;
    std::size_t tagEnd = xml.find('>', after);
    if (tagEnd == std::string_view::npos) return std::nullopt;
    if (xml[tagEnd - 1] == '/') return std::string_view();  // <name/>
    std::size_t end = xml.find(close, tagEnd + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return xml.substr(tagEnd + 1, end - tagEnd - 1);
  }
  return std::nullopt;
}

// Reads one member as a big-endian number: "AQAB" decodes to the bytes 1, 0, 1, which is 65537.
std::unique_ptr<BIGNUM, BnFree> MemberNumber(std::string_view xml, std::string_view name) {
  std::optional<std::string_view> text = ElementText(xml, name);
  if (!text) ThrowCryptoError(std::string(kNotAKey) + " (no " + std::string(name) + ")");
  std::vector<std::uint8_t> bytes;
  // Base64Decode reports Format, but a bad key must surface as Crypto, so the error is rethrown
  // with the member's name.
  try {
    bytes = Base64Decode(*text);
  } catch (const EnvelopeError& e) {
    ThrowCryptoError(std::string(kNotAKey) + " (" + std::string(name) + ": " + e.what() + ")");
  }
  // Zero bytes would convert to the number 0 without an error, so an empty member is refused here.
  if (bytes.empty()) ThrowCryptoError(std::string(kNotAKey) + " (empty " + std::string(name) + ")");
  std::unique_ptr<BIGNUM, BnFree> number(
      BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
  if (!number) ThrowCryptoError("cannot read the RSA " + std::string(name));
  return number;
}

}  // namespace

EvpPkeyPtr RsaPublicKeyFromXml(std::string_view xml) {
  auto modulus = MemberNumber(xml, "Modulus");
  auto exponent = MemberNumber(xml, "Exponent");

  // The builder refers to the two numbers until OSSL_PARAM_BLD_to_param copies them, so `modulus`
  // and `exponent` must live at least that long.
  std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> builder(OSSL_PARAM_BLD_new());
  if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) ||
      !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get())) {
    ThrowCryptoError("cannot build the RSA key parameters");
  }
  std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(builder.get()));
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* raw = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
      EVP_PKEY_fromdata(ctx.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0) {
    ThrowCryptoError("cannot make the RSA public key");
  }
  // Takes ownership at once, so the key is freed if the check below throws.
  EvpPkeyPtr key(raw);

  // Reject numbers that cannot be a public key (even modulus, exponent 1, ...)
  // before they are used to wrap a secret.
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  if (!check || EVP_PKEY_public_check(check.get()) != 1) {
    ThrowCryptoError(std::string(kNotAKey) + " (unusable numbers)");
  }
  return key;
}

}  // namespace VQ::SDK
