#pragma once
// Random texts drawn uniformly from an alphabet, as the envelope's keys and IVs.
#include <cstddef>
#include <string>
#include <string_view>

#include "sdk/http_envelope/random_source.h"

namespace VQ::SDK {

// Each character is drawn independently; bytes that would favour the first
// letters of the alphabet (those at or above the largest multiple of its size
// that fits in a byte) are thrown away and drawn again. `alphabet` holds 1 to
// 256 characters.
std::string RandomText(IRandomSource& source, std::string_view alphabet, std::size_t length);

}  // namespace VQ::SDK
