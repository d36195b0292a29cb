#pragma once
// The folders of the older bundle layout: bundles packaged with the
// application, the persistent-data folder for downloaded files, and a
// configuration folder under it, joined with file names. The asset-check
// updater sets them at the start of its version-list stage.
#include <string>
#include <string_view>
#include <unordered_map>

namespace Core::ABManager {

class GamePath {
 public:
  static inline std::string hotPath;
  static inline std::string packagePath;
  static inline std::string configPath;

  static std::string platformName() { return "android"; }

  // Sets the three folders from the application's folders and logs them.
  static void Init();
  // True once Init ran (the updater sets the paths only when they are unset).
  static bool IsSet() { return !hotPath.empty() || !packagePath.empty() || !configPath.empty(); }

  static std::string GetStreamingPath(std::string_view resName);
  // Memoised per name; the two memos never answer each other.
  static std::string GetPackagePath(std::string_view resName);
  static std::string GetHotPath(std::string_view resName);

  static void ResetForTests();

 private:
  static std::string Memo(std::unordered_map<std::string, std::string>& memo, const std::string& folder,
                          std::string_view resName);
};

}  // namespace Core::ABManager
