#pragma once
// What the script engine asks of the host for every module specifier.
// A host loader answers whether a module exists and what its text is; when it
// also implements IModuleKind it decides whether that text is an ES module.
#include <optional>
#include <string>

namespace js {

class IModuleLoader {
 public:
  virtual ~IModuleLoader() = default;
  virtual bool FileExists(const std::string& filepath) = 0;
  // The module text, or nothing when there is none. debugpath is the name the
  // debugger and stack traces show for the module (empty: the specifier).
  virtual std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) = 0;
};

// The module-kind answer: true for an ES module, false for CommonJS.
class IModuleKind {
 public:
  virtual ~IModuleKind() = default;
  virtual bool IsESM(const std::string& filepath) = 0;
};

// Loaders holding resources they release on demand.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

enum class ModuleKind { CommonJS, ESModule };

// The kind the engine uses: the loader's own answer when it gives one,
// otherwise ".mjs" marks an ES module and everything else is CommonJS.
ModuleKind DecideModuleKind(IModuleLoader& loader, const std::string& filepath);

}  // namespace js
