#pragma once
// Answer texts go to the log whole; the values of members named token,
// password or secret (in any case, at any depth) are written as "***". The
// text is scanned, not parsed, so a broken answer is masked as far as it can
// be read and otherwise written as it came.
#include <string>
#include <string_view>

namespace VQ::SDK {

std::string MaskSecrets(std::string_view text);

}  // namespace VQ::SDK
