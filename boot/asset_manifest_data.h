#pragma once
// The bundle manifest shipped in the streaming assets: which bundles a bundle
// depends on. Read from the container at the data path + "!assets/StreamingAssets"
// whose text entry "AssetBundleManifest" maps each bundle to its direct
// dependencies ({"a.bundle": ["b.bundle"], ...}).
#include <map>
#include <optional>
#include <string>
#include <vector>

class AssetManifestData {
 public:
  static constexpr const char* kManifestBundleSuffix = "!assets/StreamingAssets";
  static constexpr const char* kManifestEntry = "AssetBundleManifest";

  AssetManifestData() = default;

  // Leaves the manifest empty (logged) when the bundle or its entry is missing or unreadable.
  void LoadManifest();
  void LoadManifestFrom(const std::string& path);
  // Every bundle bundleName depends on, directly or not, nearest first.
  // Throws runtime::NullReferenceError before a manifest has been loaded.
  std::vector<std::string> Find(const std::string& bundleName) const;
  bool IsLoaded() const { return m_manifest.has_value(); }

 private:
  std::optional<std::map<std::string, std::vector<std::string>>> m_manifest;
};
