/*
 * Fills buffers from OpenSSL's RAND_bytes and hands out one shared default source, created on
 * first use.
 */
#include "sdk/http_envelope/random_source.h"

#include <openssl/rand.h>

#include <climits>

#include "sdk/http_envelope/envelope_error.h"

namespace VQ::SDK {

void SecureRandomSource::Fill(std::span<std::uint8_t> out) {
  while (!out.empty()) {
    // RAND_bytes takes an int count, so larger spans are filled in several pieces.
    std::size_t chunk = std::min<std::size_t>(out.size(), INT_MAX);
    if (RAND_bytes(out.data(), static_cast<int>(chunk)) != 1) {
      ThrowCryptoError("no secure random bytes available");
    }
    out = out.subspan(chunk);
  }
}

std::shared_ptr<IRandomSource> DefaultRandomSource() {
  static const std::shared_ptr<IRandomSource> source = std::make_shared<SecureRandomSource>();
  return source;
}

}  // namespace VQ::SDK
