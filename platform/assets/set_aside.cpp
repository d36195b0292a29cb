/*
 * Clears unusable entries out of the cache. SetAsideIfUnusable() tests whether an entry is a
 * regular file that opens and passes anything else to SetAside(), which moves it to a free name
 * under "damaged" or, failing that, deletes it.
 */
#include "platform/assets/set_aside.h"

#include <fstream>
#include <system_error>

#include "platform/engine/engine_log.h"

namespace assets::detail {
namespace fs = std::filesystem;

namespace {

// A name in the damaged folder that no earlier set-aside entry holds.
fs::path FreeName(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  fs::path target = folder / name;
  // symlink_status() does not follow links, so a dangling link also counts as taken. With "a" and
  // "a.1" present the result is "a.2".
  for (int n = 1; fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n) {
    target = folder / (name.string() + "." + std::to_string(n));
  }
  return target;
}

}  // namespace

void SetAside(const fs::path& root, const fs::path& path, const std::string& reason) {
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return;
  const fs::path folder = root / "damaged";
  fs::create_directories(folder, ec);
  if (!ec && fs::is_directory(folder, ec)) {
    const fs::path target = FreeName(folder, path.filename());
    fs::rename(path, target, ec);
    if (!ec) {
      engine::EngineLog::Error(path.string() + " " + reason + "; moved out of the cache to " + target.string());
      return;
    }
  }
  // Last resort when the folder or the rename fails: the entry is deleted, a folder with all its
  // contents.
  fs::remove_all(path, ec);
  engine::EngineLog::Error(path.string() + " " + reason + "; removed from the cache" +
                           (ec ? " (failed: " + ec.message() + ")" : ""));
}

bool SetAsideIfUnusable(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A dangling link has no target but is itself there, so it does not count as absent and is set
  // aside below.
  if (status.type() == fs::file_type::not_found && fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
    return false;
  }
  if (status.type() != fs::file_type::regular) {
    SetAside(root, path, "is not a regular file");
    return true;
  }
  if (!std::ifstream(path, std::ios::binary)) {
    SetAside(root, path, "cannot be read");
    return true;
  }
  return false;
}

}  // namespace assets::detail
