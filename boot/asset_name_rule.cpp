/*
 * Shortens an asset path to an address by trying the bare file name, then the file name prefixed
 * with its parent or grandparent folder, and takes the first one the validity check accepts.
 */
#include "boot/asset_name_rule.h"

#include <vector>

#include "boot/core.h"
#include "platform/assets/package_manager.h"

namespace GameFramework::CoreSystem {
namespace {

std::string FileNameOf(const std::string& path) {
  // Cuts at either kind of slash, while SplitAtSlash cuts at '/' alone.
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Keeps empty parts: "a//b" has three.
std::vector<std::string> SplitAtSlash(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t cut = path.find('/', start);
    parts.push_back(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}

}  // namespace

AssetNameWithNameAndSuffix::AssetNameWithNameAndSuffix(ValidityCheck isValid) : isValid_(std::move(isValid)) {}

bool AssetNameWithNameAndSuffix::IsValid(const std::string& address) const {
  // An injected check replaces the package lookup; without a check or a default package, every
  // candidate counts as invalid.
  if (isValid_) return isValid_(address);
  auto package = assets::PackageManager::DefaultPackage();
  return package && package->CheckLocationValid(address);
}

std::string AssetNameWithNameAndSuffix::GetAssetAddress(const std::string& assetName) {
  const std::string file = FileNameOf(assetName);
  const std::vector<std::string> parts = SplitAtSlash(assetName);
  const size_t n = parts.size();
  if (IsValid(file) || n < 2) return file;
  const std::string a = parts[n - 2] + "_" + parts[n - 1];
  // With two parts there is no further folder to try, so "b/c.png" ends as "b_c.png" whether or
  // not the check accepts it.
  if (IsValid(a) || n < 3) return a;
  const std::string b = parts[n - 3] + "_" + parts[n - 1];
  return IsValid(b) ? b : file;
}

kit::IArchitecture* AssetNameWithNameAndSuffix::GetArchitecture() const { return Core::Interface(); }

}  // namespace GameFramework::CoreSystem
