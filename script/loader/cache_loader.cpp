/*
 * Serves modules from a map whose keys come from Key(), for storing and looking up alike. rootPath
 * and ignoreCase both shape the key and stored entries are not keyed again, so set them before the
 * first AddScript.
 */
#include "script/loader/cache_loader.h"

#include <algorithm>
#include <filesystem>

namespace XOR {
namespace {

// Drops one separator at most: "/a.js" becomes "a.js". Left in place, it could make the path
// absolute, and joining an absolute path discards the root.
std::string DropLeadingSeparator(const std::string& path) {
  return !path.empty() && (path[0] == '/' || path[0] == '\\') ? path.substr(1) : path;
}

}  // namespace

std::string CacheLoader::Joined(const std::string& filepath) const {
  if (rootPath.empty()) return filepath;
  return (std::filesystem::path(rootPath) / filepath).string();
}

std::string CacheLoader::Key(const std::string& filepath) const {
  std::string key = Joined(filepath);
  if (ignoreCase) {
    // Folds ASCII letters only ('A' is 65, plus 32 gives 97, 'a'); the bytes of other UTF-8
    // characters stay as they are. The root is folded too.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  }
  return key;
}

bool CacheLoader::FileExists(const std::string& filepath) {
  if (filepath.empty()) return false;
  auto it = scripts.find(Key(DropLeadingSeparator(filepath)));
  // An entry with an empty text counts as absent, as in ReadFile.
  return it != scripts.end() && !it->second.empty();
}

std::optional<std::string> CacheLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  if (filepath.empty()) {
    debugpath.clear();
    return std::nullopt;
  }
  std::string path = DropLeadingSeparator(filepath);
  // Built without case folding, and set even when the script is not found.
  debugpath = Joined(path);
  auto it = scripts.find(Key(path));
  if (it == scripts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

void CacheLoader::AddScript(const std::string& filepath, std::string script) {
  scripts[Key(filepath)] = std::move(script);
}

void CacheLoader::AddScripts(const std::map<std::string, std::string>& entries) {
  for (const auto& [path, script] : entries) AddScript(path, script);
}

bool CacheLoader::RemoveScript(const std::string& filepath) { return scripts.erase(Key(filepath)) > 0; }

}  // namespace XOR
