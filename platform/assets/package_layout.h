#pragma once
// Where package files live. On the content server and in the built-in
// (streaming-assets) folder a package is flat:
//   P.version, P_V.hash, P_V.manifest.json, <bundle files>
// On the device, under R = persistent/brava/P:
//   R/version, R/manifests/P_V.manifest.json, R/manifests/P_V.hash,
//   R/bundles/<bundle file> (stored bytes, still XORed).
// Every name is checked with the file-name rule; a refused name throws FormatError.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace assets {

inline constexpr std::string_view kPackagesFolder = "brava";
inline constexpr std::string_view kPartialSuffix = ".part";

std::string VersionFileName(std::string_view package);
std::string ManifestFileName(std::string_view package, std::string_view version);
std::string HashFileName(std::string_view package, std::string_view version);
// "ui.bundle" with CRC 0x3f2a9c01 is stored as "ui_3f2a9c01.bundle"; a name
// without an extension gets the CRC appended.
std::string BundleFileName(std::string_view bundle_name, uint32_t file_crc);

struct DeviceLayout {
  std::filesystem::path root;  // persistent/brava/P

  static DeviceLayout ForPackage(const std::filesystem::path& persistent, std::string_view package);
  std::filesystem::path VersionPath() const { return root / "version"; }
  std::filesystem::path ManifestsDir() const { return root / "manifests"; }
  std::filesystem::path BundlesDir() const { return root / "bundles"; }
  std::filesystem::path ManifestPath(std::string_view package, std::string_view version) const;
  std::filesystem::path HashPath(std::string_view package, std::string_view version) const;
  std::filesystem::path BundlePath(std::string_view file) const;
};

// The built-in copy: streaming/brava/P, laid out as on the server.
std::filesystem::path BuiltinRoot(const std::filesystem::path& streaming, std::string_view package);
// Downloads are written here first and renamed once checked.
std::filesystem::path PartialPath(const std::filesystem::path& final_path);

}  // namespace assets
