#pragma once
// The engine's own built-in modules, served by name (for example under
// "jesk/" and "jes-commonjs/"). The host adds source texts here; modules that
// are host objects rather than text are registered on the engine instead
// (ScriptEngine::RegisterNativeModule).
#include <map>
#include <string>

#include "platform/js/module_loader.h"

namespace js {

class BuiltinModuleLoader : public IModuleLoader, public IModuleKind {
 public:
  // Comes with the engine's CommonJS runtime modules already present.
  BuiltinModuleLoader();

  void AddSource(const std::string& name, std::string source, ModuleKind kind);
  bool Remove(const std::string& name);
  // The stored text, or an empty text when the name is unknown.
  const std::string& Source(const std::string& name) const;

  bool FileExists(const std::string& filepath) override;
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;
  bool IsESM(const std::string& filepath) override;

 private:
  struct Entry {
    std::string source;
    ModuleKind kind;
  };
  std::map<std::string, Entry, std::less<>> modules_;
};

}  // namespace js
