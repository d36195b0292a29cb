#pragma once
// The pack recipe: which files of an asset folder go into which bundle.
//   {"package": "DefaultPackage", "version": "1.0.0",
//    "bundles": [{"name": "ui.bundle", "deps": ["common.bundle"],
//                 "assets": [{"address": "ui/panel", "file": "ui/panel.json",
//                             "type": "template", "name": "panel"}]}]}
// "deps" and an asset's "name" (default: its address) are optional. "file" is
// relative to the asset folder, "/"-separated, each part a plain file name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_type.h"

namespace pack {

struct RecipeAsset {
  std::string address;
  std::string name;
  std::string file;
  assets::AssetType type = assets::AssetType::Bytes;
};

struct RecipeBundle {
  std::string name;
  std::vector<std::string> deps;
  std::vector<RecipeAsset> assets;
};

struct Recipe {
  std::string package;
  std::string version;
  std::vector<RecipeBundle> bundles;
};

// Throws assets::FormatError "recipe.<field>: <problem>".
Recipe ParseRecipe(std::string_view text);
// The recipe's file under the asset folder; refuses parts that would leave it.
std::filesystem::path AssetPath(const std::filesystem::path& asset_dir, std::string_view file);

}  // namespace pack
