/*
 * Reduces a module path to its bare name and looks that name up in a fixed set. FileExists and
 * ReadFile share BaseName, but only FileExists strips the extensions.
 */
#include "script/loader/js_loader_from_bundle.h"

#include <filesystem>

#include "boot/resource_mgr.h"
#include "platform/assets/asset_object.h"

namespace Jesk {
namespace {

// Only "/" separates folders here; a path that ends in one gives an empty name.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The search resumes where the text was cut, so a match formed across the cut is left: removing
// ".js" from ".j.jss" gives ".js".
void RemoveAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

// The transparent std::less<> lets MatchModule look up a string_view without building a
// std::string.
const std::set<std::string, std::less<>>& JsLoaderFromBundle::CriticalModuleNames() {
  static const std::set<std::string, std::less<>> names = {
      // the engine's built-in modules ("jesk/host", "jes-commonjs/require.mjs") and their folders
      "jesk", "host", "jes-commonjs", "require",
      // the bundle's entry modules
      "main", "GameEntry_Pack",
      // the host namespaces scripts import
      "CS", "AAHelper", "GameFramework", "CoreSystem", "VQ", "SDK",
  };
  return names;
}

bool JsLoaderFromBundle::MatchModule(std::string_view filepath) { return CriticalModuleNames().contains(filepath); }

bool JsLoaderFromBundle::FileExists(const std::string& assetName) {
  std::string name = BaseName(assetName);
  // Removed anywhere in the name, not just at its end: "jes-commonjs/require.mjs" becomes
  // "require", which is in the set, while "main.json" becomes "mainon", which is not.
  for (std::string_view suffix : {".mjs", ".cjs", ".js", ".txt"}) RemoveAll(name, suffix);
  return MatchModule(name);
}

std::optional<std::string> JsLoaderFromBundle::ReadFile(const std::string& assetName, std::string& debugpath) {
  (void)AAHelper::ResourceMgr::LoadAssetAsync_Tessar<assets::TextAsset>("main");
  const std::string name = BaseName(assetName);
  debugpath = root.empty() ? name : (std::filesystem::path(root) / name).string();
  return std::string();
}

}  // namespace Jesk
