#pragma once
// Turns bundles of in-memory assets into the files of one package version:
// the stored (XORed) bundle files, "P_V.manifest.json", "P_V.hash" and
// "P.version". The same input always gives the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/bundle_container.h"
#include "platform/assets/manifest.h"
#include "platform/assets/xor_transform.h"
#include "tools/pack/recipe.h"

namespace pack {

struct BundleInput {
  std::string name;
  std::vector<std::string> deps;
  std::vector<assets::BundleEntry> entries;
  std::vector<std::string> addresses;  // one per entry
};

struct PackageInput {
  std::string package;
  std::string version;
  std::vector<BundleInput> bundles;
};

struct OutputFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct BuiltPackage {
  assets::Manifest manifest;
  std::vector<OutputFile> files;  // bundle files in manifest order, then manifest, hash, version
};

// Throws assets::FormatError on anything that would make an invalid package.
BuiltPackage BuildPackage(const PackageInput& input, uint8_t key = assets::kBundleXorKey);

// Reads every asset the recipe names. Template and scene files must be JSON;
// typed payloads (textures, fonts, curves, atlases, skeletons) must decode, and
// an atlas is built from its description and page image.
PackageInput LoadRecipeAssets(const Recipe& recipe, const std::filesystem::path& asset_dir);

// Writes each file under a temporary name and renames it, so a reader of the
// folder never sees half a file. Files of other versions already there stay.
void WritePackage(const BuiltPackage& built, const std::filesystem::path& out_dir);

}  // namespace pack
