#pragma once
// File names that come from manifests, recipes and requests are data, not paths:
// only a plain name of [A-Za-z0-9._-] is ever joined to a folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace assets {

inline constexpr std::size_t kMaxFileNameBytes = 255;

// Why the name is refused, or nothing when it is a safe plain file name.
std::optional<std::string> FileNameProblem(std::string_view name);
inline bool IsValidFileName(std::string_view name) { return !FileNameProblem(name); }
// Throws FormatError "<what>: <reason>" when the name is refused.
void RequireValidFileName(std::string_view name, std::string_view what);

}  // namespace assets
