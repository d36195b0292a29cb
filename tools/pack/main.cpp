// tavrin-pack: builds one package version from a folder of assets and a recipe.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/assets/format_error.h"
#include "tools/pack/package_builder.h"
#include "tools/pack/recipe.h"

namespace {

constexpr const char* kUsage =
    "usage: tavrin-pack --recipe RECIPE.json --assets DIR --out DIR [--version V]\n"
    "  Writes the bundle files, P_V.manifest.json, P_V.hash and P.version into --out.\n"
    "  --version replaces the recipe's version.\n";

struct Args {
  std::string recipe, assets, out, version;
};

bool ParseArgs(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (flag == "--recipe") {
      args.recipe = value;
    } else if (flag == "--assets") {
      args.assets = value;
    } else if (flag == "--out") {
      args.out = value;
    } else if (flag == "--version") {
      args.version = value;
    } else {
      return false;
    }
  }
  return !args.recipe.empty() && !args.assets.empty() && !args.out.empty();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw assets::FormatError("cannot read recipe " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    pack::Recipe recipe = pack::ParseRecipe(ReadText(args.recipe));
    if (!args.version.empty()) recipe.version = args.version;
    pack::BuiltPackage built = pack::BuildPackage(pack::LoadRecipeAssets(recipe, args.assets));
    pack::WritePackage(built, args.out);
    for (const auto& file : built.files) std::cout << file.name << " " << file.bytes.size() << "\n";
    std::cout << "packed " << built.manifest.package << " " << built.manifest.version << ": "
              << built.manifest.bundles.size() << " bundles, " << built.manifest.assets.size()
              << " assets\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tavrin-pack: error: " << e.what() << "\n";
    return 1;
  }
}
