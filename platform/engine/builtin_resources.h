#pragma once
// Built-in resources: small assets that ship inside the application (not in a
// downloadable package), looked up by name. Each one is a JSON text, either
// added in memory or read from "<name>.json" in the built-in resources folder.
// Names are plain words: a name with a path separator, "..", or nothing in it
// is never found.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BuiltinResources {
 public:
  // The folder of the shipped resource files; empty (the default) means none.
  static void SetFolder(std::string path);
  static std::string Folder();

  // A resource held in memory; found before a file of the same name.
  static void Add(std::string name, std::string jsonText);
  static void Remove(std::string_view name);

  // The resource's text, or nothing when there is no such resource. A file
  // that exists but cannot be read is logged as an error and counts as missing.
  static std::optional<std::string> LoadText(std::string_view name);

  // No folder, no resources in memory.
  static void ResetForTests();
};

}  // namespace engine
