/*
 * Serves module texts from an in-memory map keyed by exact name and decides which module system a
 * text belongs to. The constructor fills the map through AddSource, the same path the host uses.
 * As the class also implements IModuleKind, DecideModuleKind takes its stored kind instead of
 * looking at the extension.
 */
#include "platform/js/builtin_module_loader.h"

#include <string_view>

namespace js {

namespace {

struct BuiltinSource {
  std::string_view name;
  std::string_view source;
  ModuleKind kind;
};

// The CommonJS runtime as seen from ES modules: the engine's require, for
// loading CommonJS modules by a name computed at run time.
constexpr BuiltinSource kRuntimeModules[] = {
    {"jes-commonjs/require.mjs",
     "const r = globalThis.require;\nexport { r as require };\nexport default r;\n",
     ModuleKind::ESModule},
};

// Lets Source return a reference even for an unknown name.
const std::string kEmpty;

}  // namespace

ModuleKind DecideModuleKind(IModuleLoader& loader, const std::string& filepath) {
  if (auto* kind = dynamic_cast<IModuleKind*>(&loader)) {
    return kind->IsESM(filepath) ? ModuleKind::ESModule : ModuleKind::CommonJS;
  }
  // The length test comes first because size() - 4 would wrap around for shorter names. For
  // "a.mjs" the comparison starts at index 1.
  const bool mjs = filepath.size() >= 4 && filepath.compare(filepath.size() - 4, 4, ".mjs") == 0;
  return mjs ? ModuleKind::ESModule : ModuleKind::CommonJS;
}

BuiltinModuleLoader::BuiltinModuleLoader() {
  for (const auto& m : kRuntimeModules) AddSource(std::string(m.name), std::string(m.source), m.kind);
}

void BuiltinModuleLoader::AddSource(const std::string& name, std::string source, ModuleKind kind) {
  // Adding a name again replaces both its text and its kind.
  modules_[name] = Entry{std::move(source), kind};
}

bool BuiltinModuleLoader::Remove(const std::string& name) { return modules_.erase(name) > 0; }

const std::string& BuiltinModuleLoader::Source(const std::string& name) const {
  auto it = modules_.find(name);
  return it == modules_.end() ? kEmpty : it->second.source;
}

bool BuiltinModuleLoader::FileExists(const std::string& filepath) { return modules_.count(filepath) > 0; }

std::optional<std::string> BuiltinModuleLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  // Set before the lookup, so the debug name equals the requested name even when nothing is found.
  debugpath = filepath;
  auto it = modules_.find(filepath);
  if (it == modules_.end()) return std::nullopt;
  return it->second.source;
}

bool BuiltinModuleLoader::IsESM(const std::string& filepath) {
  auto it = modules_.find(filepath);
  // Unknown names answer false, the same as CommonJS modules.
  return it != modules_.end() && it->second.kind == ModuleKind::ESModule;
}

}  // namespace js
