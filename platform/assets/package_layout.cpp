/*
 * Builds the names and paths of a package's files by joining strings. Each name or version that a
 * caller passes in goes through Checked before it is joined, so a refused one throws before a path
 * containing it exists. PartialPath is the exception: it takes a finished path and checks nothing.
 */
#include "platform/assets/package_layout.h"

#include "platform/assets/crc32.h"
#include "platform/assets/file_name.h"

namespace assets {
namespace {

std::string Checked(std::string_view name, std::string_view what) {
  RequireValidFileName(name, what);
  return std::string(name);
}

}  // namespace

std::string VersionFileName(std::string_view package) {
  return Checked(package, "package name") + ".version";
}

std::string ManifestFileName(std::string_view package, std::string_view version) {
  return Checked(package, "package name") + "_" + Checked(version, "package version") +
         ".manifest.json";
}

std::string HashFileName(std::string_view package, std::string_view version) {
  return Checked(package, "package name") + "_" + Checked(version, "package version") + ".hash";
}

std::string BundleFileName(std::string_view bundle_name, uint32_t file_crc) {
  std::string name = Checked(bundle_name, "bundle name");
  // The CRC goes before the last dot, so "a.b.bundle" with CRC 0x3f2a9c01 becomes
  // "a.b_3f2a9c01.bundle". A name whose only dot comes first counts as having no extension, since
  // nothing would be left in front of the CRC.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + "_" + FormatCrc(file_crc);
  return name.substr(0, dot) + "_" + FormatCrc(file_crc) + name.substr(dot);
}

DeviceLayout DeviceLayout::ForPackage(const std::filesystem::path& persistent,
                                      std::string_view package) {
  return {persistent / kPackagesFolder / Checked(package, "package name")};
}

std::filesystem::path DeviceLayout::ManifestPath(std::string_view package,
                                                 std::string_view version) const {
  return ManifestsDir() / ManifestFileName(package, version);
}

std::filesystem::path DeviceLayout::HashPath(std::string_view package,
                                             std::string_view version) const {
  return ManifestsDir() / HashFileName(package, version);
}

std::filesystem::path DeviceLayout::BundlePath(std::string_view file) const {
  return BundlesDir() / Checked(file, "bundle file");
}

std::filesystem::path BuiltinRoot(const std::filesystem::path& streaming, std::string_view package) {
  return streaming / kPackagesFolder / Checked(package, "package name");
}

std::filesystem::path PartialPath(const std::filesystem::path& final_path) {
  auto partial = final_path;
  // The += extends the last name, where / would add a folder level: "x/ui.bundle" becomes
  // "x/ui.bundle.part", in the same folder as the final file.
  partial += kPartialSuffix;
  return partial;
}

}  // namespace assets
