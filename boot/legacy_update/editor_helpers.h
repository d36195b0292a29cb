#pragma once
// What the application build keeps of the editor's asset helpers: the asset
// database calls are absent (they return nothing and do nothing), a few file
// and path operations keep plain file-system work. No host code calls them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace Core::RuntimeEditor {

class AssetDatabaseEx {
 public:
  static std::string GUIDToAssetPath(std::string_view) { return ""; }
  static std::vector<std::string> FindAssets(std::string_view) { return {}; }
  static engine::Object* LoadAssetAtPath(std::string_view) { return nullptr; }
  static std::string GetAssetPath(const engine::Object*) { return {}; }
  static std::string GetAssetPath(int) { return {}; }
  static void SaveAssets() {}
  static void SaveAssetIfDirty(const engine::Object*) {}
  static void Refresh() {}
  static void Refresh(int) {}
  static void CreateAsset(const engine::Object*, std::string_view) {}
  static void MoveAsset(std::string_view, std::string_view) {}
  static void ValidateMoveAsset(std::string_view, std::string_view) {}
  static void CopyAsset(std::string_view, std::string_view) {}
  static void DeleteAsset(std::string_view) {}
};

class FileTool {
 public:
  // The path itself when it has no extension, else its parent folder.
  static std::string GetDirectoryName(std::string_view path);
  static void CreatePath(std::string_view) {}
  static void CreateFile(std::string_view, std::string_view) {}
  static void CopyFile(std::string_view, std::string_view, bool) {}
  static void CopyDirectory(std::string_view, std::string_view) {}
  static void MoveDirectory(std::string_view, std::string_view) {}
  static std::string LoadFile(std::string_view) { return ""; }
  static std::vector<std::string> LoadFileLines(std::string_view) { return {}; }

  // Only when fromPath exists. A move between two paths inside the data
  // folder is an editor operation and does nothing here; that case is decided
  // before the target is touched, so overwrite never deletes a file that is
  // not then replaced.
  static void MoveFile(std::string_view fromPath, std::string_view toPath, bool overwrite);
  static void Delete(std::string_view path, bool recursive);
  static void ClearFolder(std::string_view path);
  static bool ExistFile(const std::string* path);
  static bool ExistFolder(const std::string* path);
  static int64_t GetFileSize(std::string_view path);
};

class PathEx {
 public:
  static std::string GetProjectPath();
  static std::string GetAssetPath(std::string_view filePath);
  static std::string GetAssetPathByDir(std::string_view dirPath);
  static std::string GetAbsolutePath(std::string_view assetPath);
  static bool IsInAssetFolder(std::string_view absolutePath);
  static bool IsPathExist(std::string_view path);
  static std::string GetSelectedPath() { return "Assets"; }
  static void CreatePath(std::string_view) {}
};

}  // namespace Core::RuntimeEditor
