#pragma once
// The older updater's documents: the resource-URL document, the version lists
// ("abversion.txt", in their packaged/remote and local forms), and the rule
// for bundle names that come from them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace legacy_update {

// The resource-URL document as read; a missing member leaves its field empty.
struct ResUrlContentJsonObj {
  std::string index;
  std::string bundle;
  std::string appversion;
  std::string appurl;
  bool hasAppversion = false;
  // "hotbundles" in document order: member name to bundle names.
  std::vector<std::pair<std::string, std::vector<std::string>>> hotbundles;
};

// Throws std::runtime_error when the text is not a JSON object of that form.
ResUrlContentJsonObj ParseResUrlDocument(std::string_view text);

struct MD5Info {
  std::string Name;
  std::string MD5Code;
  std::string Bytes;
  // Bytes as a 64-bit count (checked when the list is read).
  int64_t Size() const;
};

struct VersionConfig {
  std::optional<std::string> AppVersion;  // absent: counts as ""
  std::vector<std::string> SupportAppVersions;
  std::vector<MD5Info> AssetBundleMD5Infoes;

  const MD5Info* GetMD5Info(std::string_view name) const;
  bool ContainsFile(std::string_view name) const { return GetMD5Info(name) != nullptr; }
};

// Throws std::runtime_error for an empty text, a text that is not such a
// list, an entry without "Name" or "MD5Code", or "Bytes" that is not a
// decimal 64-bit integer.
VersionConfig ParseVersionConfig(std::string_view text);
std::string WriteVersionConfig(const VersionConfig& config);

// The local list: a flat object of name to MD5 plus "AppVersion", in the
// order of the map. Anything that is not such an object reads as empty.
using LocalVersionList = nlohmann::ordered_map<std::string, std::string>;
LocalVersionList ParseLocalList(std::string_view text);
std::string WriteLocalList(const LocalVersionList& list);

// A bundle name from a server document may become a file path: empty names,
// absolute names and names holding "/", "\", ".." or NUL are refused.
bool IsSafeBundleName(std::string_view name);

}  // namespace legacy_update
