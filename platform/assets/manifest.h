#pragma once
// The package manifest (JSON, format 1): which bundles make up one version of a
// package, how each stored file is checked, and where each asset lives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_type.h"

namespace assets {

struct ManifestBundle {
  std::string name;         // what assets and deps refer to, e.g. "ui.bundle"
  std::string file;         // stored file name, e.g. "ui_3f2a9c01.bundle"
  uint64_t size = 0;        // stored bytes
  uint32_t fileCrc = 0;     // CRC-32 of the stored (XORed) bytes, checked on download
  uint32_t contentCrc = 0;  // CRC-32 of the decoded bytes, checked on load
  std::vector<std::string> deps;
};

struct ManifestAsset {
  std::string address;  // what loads ask for
  std::string bundle;
  std::string name;     // entry name inside the bundle
  AssetType type = AssetType::Bytes;
};

struct Manifest {
  static constexpr int kFormat = 1;
  std::string package;
  std::string version;
  std::vector<ManifestBundle> bundles;
  std::vector<ManifestAsset> assets;

  const ManifestBundle* FindBundle(std::string_view name) const;
  const ManifestAsset* FindAsset(std::string_view address) const;
  std::vector<std::string> BundleNames() const;  // in manifest order
  // Every bundle the given one needs, directly or not, dependencies first,
  // each once; the bundle itself is not included.
  std::vector<std::string> DependenciesOf(std::string_view bundle) const;
};

// Throws FormatError "manifest.<field path>: <problem>" on anything that does
// not follow format 1 exactly, including unknown keys, unsafe file names,
// dangling or cyclic deps and duplicate names, files or addresses.
Manifest ParseManifest(std::string_view text);
// The same checks as the parser, for manifests built in code.
void ValidateManifest(const Manifest& manifest);
// Deterministic text (fixed key order, two-space indent, final newline).
std::string WriteManifest(const Manifest& manifest);

}  // namespace assets
