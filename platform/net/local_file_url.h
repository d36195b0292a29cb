#pragma once
// Requests for local files: "file://" URLs, "jar:file://" URLs (the packaged
// streaming-assets folder, which is a plain folder here) and absolute paths
// given without a scheme, as the streaming-assets path joins produce them.
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The file-system path a URL names, or nothing for a network URL.
std::optional<std::string> LocalPathFromUrl(std::string_view url);

// The path with %XX escapes decoded; malformed escapes are kept as they are.
std::string PercentDecoded(std::string_view text);

}  // namespace net
