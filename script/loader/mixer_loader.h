#pragma once
// The module loader the script environment asks for every specifier: an
// ordered chain of loaders, each with an index and an optional path filter,
// consulted in ascending index order; a fallback that retries a specifier
// with ".js", ".cjs" and ".mjs"; and a configurable rule for the module kind.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/js/module_loader.h"
#include "script/loader/esm_pattern.h"

namespace XOR {

class MixerLoader : public js::IModuleLoader, public js::IDisposable, public js::IModuleKind {
 public:
  enum RegexMode : int {
    Original = 1,       // the deciding loader's own module-kind answer first
    CommonJS = 2,       // treat the module as CommonJS
    ESM = 4,            // treat the module as an ES module
    FileExtension = 8,  // ".mjs" is an ES module, ".cjs" CommonJS
    Content = 16,       // match the text against ESMImport, then ESMExport
  };

  using Match = std::function<bool(const std::string&)>;

  class LoaderWraper {
   public:
    LoaderWraper(std::shared_ptr<js::IModuleLoader> loader, int index, Match match)
        : Index(index), Loader(std::move(loader)), match(std::move(match)) {}

    bool FileExists(const std::string& filepath);
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath);
    bool IsESM(const std::string& filepath);
    void Dispose();

    int Index;
    std::shared_ptr<js::IModuleLoader> Loader;
    Match match;
  };

  static const EsmLinePattern ESMImport;
  static const EsmLinePattern ESMExport;
  static constexpr std::array<const char*, 3> AppendExtensionNames = {".js", ".cjs", ".mjs"};

  MixerLoader() = default;
  // Starts with the very wrappers of other, in its order.
  explicit MixerLoader(const MixerLoader* other);

  bool AppendExtension = true;
  int Mode = Original | Content;

  // Throws runtime::ArgumentError "Nested instance is not allowed" for a
  // MixerLoader (or a type derived from it), changing nothing.
  void AddLoader(std::shared_ptr<js::IModuleLoader> loader, int index = 0, Match match = nullptr);
  void AddLoader(std::shared_ptr<js::IModuleLoader> loader, Match match) {
    AddLoader(std::move(loader), 0, std::move(match));
  }
  // Removes the last wrapper (searching from the end) holding that very loader.
  bool RemoveLoader(const js::IModuleLoader* loader);
  // Removes every loader whose run-time type is T or derives from T.
  template <class T>
  bool RemoveLoader();
  // The loaders of type T (or derived), in chain order.
  template <class T>
  std::vector<std::shared_ptr<T>> GetLoaders() const;

  const std::vector<std::shared_ptr<LoaderWraper>>& Loaders() const { return loaders; }

  bool FileExists(const std::string& filepath) override;
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;
  bool IsESM(const std::string& filepath) override;
  void Dispose() override;

  // Whether mode has no flag outside Mode.
  bool IsSupportMode(int mode) const { return (mode & ~Mode) == 0; }

 private:
  static bool ExtensionNameValidate(const std::string& filepath);
  bool InnerFileExists(const std::string& filepath);
  std::optional<std::string> InnerReadFile(const std::string& filepath, std::string& debugpath);
  bool InnerIsESM(const std::string& filepath);
  bool TryExtensions(const std::string& filepath, const std::function<bool(const std::string&)>& test);

  std::vector<std::shared_ptr<LoaderWraper>> loaders;
};

template <class T>
bool MixerLoader::RemoveLoader() {
  bool found = false;
  for (;;) {
    auto it = std::find_if(loaders.begin(), loaders.end(),
                           [](const auto& w) { return dynamic_cast<T*>(w->Loader.get()) != nullptr; });
    if (it == loaders.end()) return found;
    loaders.erase(it);
    found = true;
  }
}

template <class T>
std::vector<std::shared_ptr<T>> MixerLoader::GetLoaders() const {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& w : loaders) {
    if (auto typed = std::dynamic_pointer_cast<T>(w->Loader)) out.push_back(std::move(typed));
  }
  return out;
}

}  // namespace XOR
