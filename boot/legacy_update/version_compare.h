#pragma once
// Dotted application versions.
#include <string_view>

namespace legacy_update {

// Whether left is an older version than right. The part counts decide before
// any value (5.10 is smaller than 5.3.4); equal counts compare part by part as
// 32-bit signed decimals. Throws std::invalid_argument for a part that is not
// such a number (empty, "5a", out of range).
bool IsLeftVersionSmallerThanRight(std::string_view left, std::string_view right);

}  // namespace legacy_update
