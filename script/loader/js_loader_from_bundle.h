#pragma once
// A module loader meant to serve scripts from the asset packages, left
// unfinished and constructed by no part of the host: it knows only a fixed
// set of critical module names, and a read starts a load of the bundle "main"
// without waiting for it and answers with an empty text.
#include <set>
#include <string>
#include <string_view>

#include "platform/js/module_loader.h"

namespace Jesk {

class JsLoaderFromBundle : public js::IModuleLoader {
 public:
  explicit JsLoaderFromBundle(std::string root = {}) : root(std::move(root)) {}

  // The engine's built-in modules, the bundle's entry modules and the host
  // namespaces that scripts import, by bare name.
  static const std::set<std::string, std::less<>>& CriticalModuleNames();
  static bool MatchModule(std::string_view filepath);

  // Whether the set holds the name: the part after the last "/", with every
  // ".mjs", ".cjs", ".js" and ".txt" removed, in that order.
  bool FileExists(const std::string& assetName) override;
  // Starts an awaitable load of the text asset "main" through the
  // script-facing loader and does not wait for it; the debug path is `root`
  // joined with the part after the last "/"; the text is empty.
  std::optional<std::string> ReadFile(const std::string& assetName, std::string& debugpath) override;

  std::string root;
};

}  // namespace Jesk
