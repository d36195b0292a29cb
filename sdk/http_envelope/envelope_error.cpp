/*
 * Takes the oldest error from OpenSSL's queue, adds its text to the caller's message and throws
 * both as one Crypto error.
 */
#include "sdk/http_envelope/envelope_error.h"

#include <openssl/err.h>

namespace VQ::SDK {

void ThrowCryptoError(const std::string& what) {
  std::string message = what;
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char reason[256];
    ERR_error_string_n(code, reason, sizeof(reason));
    message += ": ";
    message += reason;
  }
  ERR_clear_error();
  throw EnvelopeError(EnvelopeError::Kind::Crypto, message);
}

}  // namespace VQ::SDK
