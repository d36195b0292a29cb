/*
 * Builds full paths by putting a stored folder in front of a bundle name. Init fills the folders
 * from the application's own and has to run before the lookups, which otherwise join with an empty
 * folder and remember that result until the memos are cleared.
 */
#include "boot/legacy_update/game_path.h"

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace Core::ABManager {
namespace {

// One memo per kind of lookup, so the package path of a name never answers a
// hot-path lookup of the same name.
std::unordered_map<std::string, std::string>& PackageMemo() {
  // Created at the first call, with room for many names reserved at once.
  static std::unordered_map<std::string, std::string> memo(4096);
  return memo;
}
std::unordered_map<std::string, std::string>& HotMemo() {
  static std::unordered_map<std::string, std::string> memo(4096);
  return memo;
}

}  // namespace

void GamePath::Init() {
  // The closing slash belongs to the folder, because the joins add none. It also keeps hotPath
  // non-empty after Init, which IsSet relies on.
  hotPath = engine::App::PersistentDataPath() + "/";
  packagePath = engine::App::StreamingAssetsPath() + "/bundles/" + platformName() + "/";
  configPath = engine::App::PersistentDataPath() + "/Config/";
  // The folders changed: joins made before are stale.
  PackageMemo().clear();
  HotMemo().clear();
  engine::EngineLog::Info("packagePath:" + packagePath);
  engine::EngineLog::Info("hotPath:" + hotPath);
  engine::EngineLog::Info("configPath:" + configPath);
}

std::string GamePath::GetStreamingPath(std::string_view resName) { return packagePath + std::string(resName); }

std::string GamePath::GetPackagePath(std::string_view resName) { return Memo(PackageMemo(), packagePath, resName); }

std::string GamePath::GetHotPath(std::string_view resName) { return Memo(HotMemo(), hotPath, resName); }

std::string GamePath::Memo(std::unordered_map<std::string, std::string>& memo, const std::string& folder,
                           std::string_view resName) {
  // The key is the name alone, without the folder, so each folder needs its own memo.
  std::string key(resName);
  auto it = memo.find(key);
  if (it != memo.end()) return it->second;
  std::string joined = folder + key;
  memo.emplace(std::move(key), joined);
  return joined;
}

void GamePath::ResetForTests() {
  hotPath.clear();
  packagePath.clear();
  configPath.clear();
  PackageMemo().clear();
  HotMemo().clear();
}

}  // namespace Core::ABManager
