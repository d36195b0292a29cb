#pragma once
// The version file "P.version": one line holding the package's current version.
// The version is part of file names ("P_V.manifest.json"), so it follows the
// file-name rule.
#include <string>
#include <string_view>

namespace assets {

// Surrounding white space (and a UTF-8 byte-order mark) is dropped; the rest
// must be one valid file-name part. Throws FormatError otherwise.
std::string ParseVersionFile(std::string_view text);
// The version followed by a newline.
std::string WriteVersionFile(std::string_view version);

}  // namespace assets
