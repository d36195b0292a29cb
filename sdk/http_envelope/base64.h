#pragma once
// Base64 as the publisher's server writes it: the standard alphabet with
// padding and no line breaks. Decoding is strict about the alphabet and the
// padding; only white space between characters is tolerated.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VQ::SDK {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Throws EnvelopeError (Format) for a character outside the alphabet, a length
// that is not a whole number of 4-character groups, or misplaced padding.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace VQ::SDK
