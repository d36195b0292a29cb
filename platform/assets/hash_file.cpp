/*
 * Computes SHA-256 digests as hex text and compares a manifest's bytes with the digest stored in
 * its hash file. The stored text is trimmed and checked for form first, so the comparison is one
 * of two lower-case strings of 64 digits. Malformed text throws from the parser but becomes a
 * plain mismatch in the comparison.
 */
#include "platform/assets/hash_file.h"

#include <openssl/evp.h>

#include "platform/assets/format_error.h"
#include "platform/assets/text_trim.h"

namespace assets {

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw FormatError("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xA7 becomes "a7".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

std::string ParseHashFile(std::string_view text) {
  std::string_view hex = TrimAsciiSpace(text);
  // Counted after trimming, so a trailing newline does no harm.
  if (hex.size() != 64) {
    throw FormatError("hash file: expected 64 hex digits, found " + std::to_string(hex.size()) +
                      " characters");
  }
  for (char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      throw FormatError("hash file: not lower-case hex");
    }
  }
  return std::string(hex);
}

bool ManifestMatchesHash(std::string_view manifest_bytes, std::string_view hash_text) {
  try {
    return ParseHashFile(hash_text) == Sha256Hex(manifest_bytes);
  } catch (const FormatError&) {
    return false;
  }
}

}  // namespace assets
