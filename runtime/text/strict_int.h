#pragma once
// A 32-bit integer read from a whole text: blanks (tab to carriage return and
// space) may surround it, one leading + or - is allowed, and nothing else:
// no group separators, no trailing junk, no overflow ("2147483648" is not an
// integer).
#include <cstdint>
#include <optional>
#include <string_view>

namespace text {
std::optional<int32_t> ParseInt32(std::string_view s);
}
