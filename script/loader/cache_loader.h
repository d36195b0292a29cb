#pragma once
// A module loader over script texts held in memory, keyed by path (joined to
// an optional root, lower-cased unless case matters).
#include <map>
#include <string>

#include "platform/js/module_loader.h"

namespace XOR {

class CacheLoader : public js::IModuleLoader, public js::IDisposable {
 public:
  std::string rootPath;
  bool ignoreCase = true;

  bool FileExists(const std::string& filepath) override;
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;
  void Dispose() override { scripts.clear(); }

  // Stores under the path's key, replacing an earlier entry.
  void AddScript(const std::string& filepath, std::string script);
  void AddScripts(const std::map<std::string, std::string>& entries);
  bool RemoveScript(const std::string& filepath);

 private:
  std::string Joined(const std::string& filepath) const;
  std::string Key(const std::string& filepath) const;
  std::map<std::string, std::string> scripts;
};

}  // namespace XOR
