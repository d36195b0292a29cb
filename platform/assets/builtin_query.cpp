/*
 * Answers whether a file ships with the application by checking the built-in manifest and then the
 * file on disk. Query() loads a package's manifest on first use through LoadBuiltinManifest(),
 * which follows the version file to the manifest and its hash, and keeps the result in manifests_.
 */
#include "platform/assets/builtin_query.h"

#include "platform/assets/cache_files.h"
#include "platform/assets/format_error.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/version_file.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace assets {

std::optional<Manifest> BuiltinQuery::LoadBuiltinManifest(const std::string& streamingRoot,
                                                          const std::string& packageName) {
  if (streamingRoot.empty()) return std::nullopt;
  try {
    const auto root = BuiltinRoot(streamingRoot, packageName);
    auto versionText = detail::ReadWholeFile(root / VersionFileName(packageName));
    // A missing version file just means that the package has no built-in copy, so nothing is
    // logged.
    if (!versionText) return std::nullopt;
    const std::string version = ParseVersionFile(*versionText);
    auto text = detail::ReadWholeFile(root / ManifestFileName(packageName, version));
    auto hash = detail::ReadWholeFile(root / HashFileName(packageName, version));
    if (!text || !hash) {
      engine::EngineLog::Warning("built-in package " + packageName + " " + version + " lacks its manifest or hash");
      return std::nullopt;
    }
    // The hash is checked on the raw text before parsing, so a damaged manifest never reaches
    // ParseManifest().
    if (!ManifestMatchesHash(*text, *hash)) {
      engine::EngineLog::Warning("built-in manifest of " + packageName + " " + version + " does not match its hash");
      return std::nullopt;
    }
    Manifest manifest = ParseManifest(*text);
    if (manifest.package != packageName || manifest.version != version) {
      engine::EngineLog::Warning("built-in manifest of " + packageName + " names another package or version");
      return std::nullopt;
    }
    return manifest;
  } catch (const FormatError& e) {
    engine::EngineLog::Warning("built-in package " + packageName + " refused: " + e.what());
    return std::nullopt;
  }
}

bool BuiltinQuery::Query(const std::string& packageName, const std::string& fileName, uint32_t fileCrc) {
  const std::string streaming = streamingRoot_.empty() ? engine::App::StreamingAssetsPath() : streamingRoot_;
  auto key = streaming + "\n" + packageName;
  auto it = manifests_.find(key);
  // A failed load is stored too, as an empty optional, so its files are not read again and its
  // warning is not repeated on every query.
  if (it == manifests_.end()) it = manifests_.emplace(key, LoadBuiltinManifest(streaming, packageName)).first;
  if (!it->second) return false;
  for (const auto& bundle : it->second->bundles) {
    // Name and CRC must both match: a file listed under the same name with another CRC counts as
    // not built in.
    if (bundle.file != fileName || bundle.fileCrc != fileCrc) continue;
    try {
      auto size = detail::RegularFileSize(BuiltinRoot(streaming, packageName) / fileName);
      // The manifest vouches for the CRC; on disk only the presence and size of the file are
      // checked, which avoids reading its contents.
      return size && *size == bundle.size;
    } catch (const FormatError&) {
      return false;
    }
  }
  return false;
}

}  // namespace assets
