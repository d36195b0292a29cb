#include "sdk/orvi/local_save_wipe.h"

#include <filesystem>
#include <string>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/preferences.h"

namespace VQ::SDK {
namespace {

namespace fs = std::filesystem;

// False when the file is still there afterwards.
bool DeleteSaveFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  // A read-only file is made writable first, as a user would before deleting it.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  ec.clear();
  if (!fs::remove(file, ec) || ec) {
    std::string why = ec ? ec.message() : std::string("not removed");
    engine::EngineLog::Warning("删除Save目录文件失败: " + why + " (" + file.string() + ")");
    return false;
  }
  engine::EngineLog::Info("已删除存档文件: " + file.string());
  return true;
}

}  // namespace

bool LocalSaveWipe::Run() {
  bool clean = true;
  fs::path folder = fs::path(engine::App::PersistentDataPath()) / kFolder;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) {
    for (const char* name : kFiles) clean = DeleteSaveFile(folder / name) && clean;
  }
  engine::PreferencesStore::DeleteAll();
  if (!engine::PreferencesStore::Save()) clean = false;  // the store logs why
  engine::EngineLog::Info("已删除PlayerPrefs数据");
  return clean;
}

}  // namespace VQ::SDK
