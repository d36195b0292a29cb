/*
 * Does plain file work and translates between absolute paths and paths that begin with "Assets".
 * File errors go into error codes instead of exceptions, and of the file operations only a failed
 * rename is logged. The path functions ask the engine for the data folder on each call and compare
 * it as text, so they depend on its exact spelling.
 */
#include "boot/legacy_update/editor_helpers.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace Core::RuntimeEditor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAssets = "Assets";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The data folder may stand anywhere in the path. An empty one is ruled out first, because an
// empty string is found in every path.
bool InDataFolder(std::string_view path) {
  const std::string data = engine::App::DataPath();
  return !data.empty() && path.find(data) != std::string_view::npos;
}

}  // namespace

std::string FileTool::GetDirectoryName(std::string_view path) {
  fs::path p{std::string(path)};
  // "a/b.txt" gives "a", while "a/b" comes back unchanged.
  if (!p.has_extension()) return std::string(path);
  return p.parent_path().string();
}

void FileTool::MoveFile(std::string_view fromPath, std::string_view toPath, bool overwrite) {
  std::error_code ec;
  const fs::path from{std::string(fromPath)};
  const fs::path to{std::string(toPath)};
  if (!fs::exists(from, ec)) return;
  // Decided first: the in-folder move does nothing, so it must not delete
  // the target either.
  if (InDataFolder(fromPath) && InDataFolder(toPath)) return;
  if (fs::exists(to, ec)) {
    if (!overwrite) return;
    // Removes a target folder with all its contents, not just a single file.
    fs::remove_all(to, ec);
  }
  fs::rename(from, to, ec);
  if (ec) engine::EngineLog::Error("MoveFile " + from.string() + " -> " + to.string() + ": " + ec.message());
}

void FileTool::Delete(std::string_view path, bool recursive) {
  std::error_code ec;
  const fs::path p{std::string(path)};
  if (fs::is_regular_file(p, ec)) {
    fs::remove(p, ec);
  } else if (fs::is_directory(p, ec)) {
    if (recursive) {
      fs::remove_all(p, ec);
    } else {
      // Without the recursive flag only an empty folder goes; the error for a filled one is
      // dropped.
      fs::remove(p, ec);
    }
  }
}

// Empties the folder but keeps the folder itself.
void FileTool::ClearFolder(std::string_view path) {
  std::error_code ec;
  const fs::path p{std::string(path)};
  if (!fs::is_directory(p, ec)) return;
  for (const auto& entry : fs::directory_iterator(p, ec)) fs::remove_all(entry.path(), ec);
}

bool FileTool::ExistFile(const std::string* path) {
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool FileTool::ExistFolder(const std::string* path) {
  std::error_code ec;
  return path && fs::is_directory(*path, ec);
}

int64_t FileTool::GetFileSize(std::string_view path) {
  std::error_code ec;
  auto size = fs::file_size(std::string(path), ec);
  // A size that cannot be read gives 0, the same as an empty file.
  return ec ? 0 : static_cast<int64_t>(size);
}

std::string PathEx::GetProjectPath() {
  const std::string data = engine::App::DataPath();
  // A data folder shorter than its "Assets" name has no project part.
  if (data.size() < kAssets.size()) return "";
  // The slash before the name stays: "/p/Assets" gives "/p/".
  return data.substr(0, data.size() - kAssets.size());
}

std::string PathEx::GetAssetPath(std::string_view filePath) {
  const std::string data = engine::App::DataPath();
  if (data.empty()) return std::string(filePath);
  size_t at = filePath.find(data);
  if (at == std::string_view::npos) return std::string(filePath);
  // Steps back over the folder's last six characters so that the result keeps "Assets". With data
  // folder "/p/Assets" and file "/p/Assets/a.png", at is 0, 0 + 9 - 6 = 3, and the result is
  // "Assets/a.png".
  size_t assetsAt = data.size() >= kAssets.size() ? at + data.size() - kAssets.size() : at;
  return std::string(filePath.substr(assetsAt));
}

std::string PathEx::GetAssetPathByDir(std::string_view dirPath) {
  std::string path(dirPath);
  for (char& c : path) {
    // Backslashes are turned first, since the search for the data folder compares characters
    // exactly.
    if (c == '\\') c = '/';
  }
  return GetAssetPath(path);
}

std::string PathEx::GetAbsolutePath(std::string_view assetPath) {
  // "Assets/a.png" becomes the data folder followed by "/a.png".
  if (StartsWith(assetPath, kAssets)) return engine::App::DataPath() + std::string(assetPath.substr(kAssets.size()));
  const std::string data = engine::App::DataPath();
  if (data.empty() || !StartsWith(assetPath, data)) {
    // Only logged: the path is still returned unchanged, so a caller cannot tell this case from
    // the result.
    engine::EngineLog::Error(std::string(assetPath) + " : 不是有效的Assets路径（Assets路径必须以Assets开头）");
  }
  return std::string(assetPath);
}

bool PathEx::IsInAssetFolder(std::string_view absolutePath) { return InDataFolder(absolutePath); }

bool PathEx::IsPathExist(std::string_view path) {
  std::error_code ec;
  return fs::exists(std::string(path), ec);
}

}  // namespace Core::RuntimeEditor
