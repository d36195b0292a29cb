#pragma once
// The content of "config.versioncfg": content server, package name and version.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace GameFramework {

struct LocalAssetConfig {
  std::optional<std::string> HostServer;
  std::optional<std::string> DefaultPackageName;
  std::optional<std::string> Version;
};

// Raised when the text cannot be read as the record (malformed JSON, a
// top-level array, a member of a kind that is not text).
class ConfigReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Removes every leading and trailing U+FEFF (byte-order mark) and U+200B
// (zero-width space), in any mix, from UTF-8 text.
std::string TrimConfigText(std::string_view text);

// Maps object members to fields by name; unknown members are ignored and
// missing ones stay null. Returns no record for the JSON literal null or an
// empty text; throws ConfigReadError when the text is not such an object.
std::optional<LocalAssetConfig> ReadLocalAssetConfig(std::string_view text);

}  // namespace GameFramework
