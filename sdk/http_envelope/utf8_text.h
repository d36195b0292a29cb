#pragma once
// Reading bytes as UTF-8 text: every ill-formed sequence becomes one U+FFFD
// per maximal invalid part, as the usual decoders do, so decrypted answers
// always reach the scripts as valid text.
#include <string>
#include <string_view>

namespace VQ::SDK {

std::string ToValidUtf8(std::string_view bytes);

}  // namespace VQ::SDK
