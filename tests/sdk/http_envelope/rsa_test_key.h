#pragma once
// A throw-away RSA key pair for tests: the public half in the XML key form the
// scripts hand to the envelope, the private half to open what was sealed.
#include <string>
#include <string_view>
#include <vector>

#include "sdk/http_envelope/rsa_xml_key.h"

namespace VQ::SDK::testing {

class RsaTestKey {
 public:
  // One 2048-bit key per test process; generating is slow, so it is shared.
  static const RsaTestKey& Shared();

  explicit RsaTestKey(int bits);

  // <RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent></RSAKeyValue>
  const std::string& PublicXml() const { return publicXml_; }
  // The same key with the private members too, spread over lines.
  const std::string& FullXml() const { return fullXml_; }
  // Opens a PKCS#1 v1.5 RSA block given as Base64.
  std::string Decrypt(std::string_view base64) const;

 private:
  EvpPkeyPtr key_;
  std::string publicXml_;
  std::string fullXml_;
};

}  // namespace VQ::SDK::testing
