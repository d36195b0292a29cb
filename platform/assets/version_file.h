#pragma once
// The version file "P.version": one line holding the package's current version.
// The version is part of file names ("P_V.manifest.json"), so it follows the
// file-name rule.
#include <cstddef>
#include <string>
#include <string_view>

namespace assets {

// Longer versions are refused: the names made from them must stay storable.
inline constexpr std::size_t kMaxVersionBytes = 128;

// Surrounding white space (and a UTF-8 byte-order mark) is dropped; the rest
// must be one valid file-name part. Throws FormatError otherwise.
std::string ParseVersionFile(std::string_view text);
// The version followed by a newline.
std::string WriteVersionFile(std::string_view version);

}  // namespace assets
