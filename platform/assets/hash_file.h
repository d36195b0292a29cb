#pragma once
// The manifest's hash file: the SHA-256 of the manifest bytes as 64 lower-case
// hex digits. A manifest is accepted only when its bytes hash to this text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace assets {

std::string Sha256Hex(std::span<const uint8_t> bytes);
inline std::string Sha256Hex(std::string_view text) {
  return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The file's text: the digest alone, no newline.
inline std::string WriteHashFile(std::string_view manifest_bytes) { return Sha256Hex(manifest_bytes); }
// Surrounding ASCII white space is ignored; the rest must be 64 lower-case hex
// digits. Throws FormatError otherwise.
std::string ParseHashFile(std::string_view text);
// False also when the hash text is malformed.
bool ManifestMatchesHash(std::string_view manifest_bytes, std::string_view hash_text);

}  // namespace assets
