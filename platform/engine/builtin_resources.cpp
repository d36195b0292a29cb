/*
 * Holds named JSON texts in a map and one folder path, both behind a single mutex in a
 * function-local static. A lookup first checks the name, then tries the map, then a file in the
 * folder, so an in-memory text hides the file of that name.
 */
#include "platform/engine/builtin_resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::string folder;
  std::map<std::string, std::string, std::less<>> added;
};

State& S() {
  static State state;
  return state;
}

// Two dots anywhere refuse the name, so "a..b" fails, while "a.b" passes and is looked up as
// "a.b.json".
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// The initializer runs at static initialization only for its effect: it adds this store to the
// engine's reset steps.
const bool kRegistered = [] {
  AddResetStep([] { BuiltinResources::ResetForTests(); });
  return true;
}();

}  // namespace

void BuiltinResources::SetFolder(std::string path) {
  std::lock_guard lock(S().mutex);
  S().folder = std::move(path);
}

std::string BuiltinResources::Folder() {
  std::lock_guard lock(S().mutex);
  return S().folder;
}

void BuiltinResources::Add(std::string name, std::string jsonText) {
  std::lock_guard lock(S().mutex);
  S().added[std::move(name)] = std::move(jsonText);
}

void BuiltinResources::Remove(std::string_view name) {
  std::lock_guard lock(S().mutex);
  auto it = S().added.find(name);
  if (it != S().added.end()) S().added.erase(it);
}

std::optional<std::string> BuiltinResources::LoadText(std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  std::string folder;
  {
    // The lock ends before any file is touched, so a slow read does not hold up other threads; the
    // folder is copied out for that reason.
    std::lock_guard lock(S().mutex);
    auto it = S().added.find(name);
    if (it != S().added.end()) return it->second;
    folder = S().folder;
  }
  if (folder.empty()) return std::nullopt;
  std::filesystem::path path = std::filesystem::path(folder) / (std::string(name) + ".json");
  // With an error code, a path that cannot be examined counts as missing instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open sets failbit without eofbit and ends here. An empty file sets failbit on text
  // only, so it yields an empty string, not a missing resource.
  if (!in.good() && !in.eof()) {
    EngineLog::Error("built-in resource \"" + std::string(name) + "\" cannot be read: " + path.string());
    return std::nullopt;
  }
  return text.str();
}

void BuiltinResources::ResetForTests() {
  std::lock_guard lock(S().mutex);
  S().folder.clear();
  S().added.clear();
}

}  // namespace engine
