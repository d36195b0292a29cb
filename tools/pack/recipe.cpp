#include "tools/pack/recipe.h"

#include "platform/assets/file_name.h"
#include "platform/assets/format_error.h"
#include "platform/assets/strict_json.h"

namespace pack {
namespace {

using assets::JsonReader;

RecipeAsset ReadAsset(const JsonReader& in) {
  in.RequireObject({"address", "file", "type"}, {"name"});
  RecipeAsset a;
  a.address = in.Field("address").String();
  a.name = in.Has("name") ? in.Field("name").String() : a.address;
  a.file = in.Field("file").String();
  auto type_field = in.Field("type");
  auto type = assets::AssetTypeFromName(type_field.String());
  if (!type) type_field.Fail("unknown asset type");
  a.type = *type;
  return a;
}

RecipeBundle ReadBundle(const JsonReader& in) {
  in.RequireObject({"name", "assets"}, {"deps"});
  RecipeBundle b;
  b.name = in.Field("name").String();
  if (in.Has("deps")) {
    auto deps = in.Field("deps");
    for (size_t i = 0, n = deps.ArraySize(); i < n; ++i) b.deps.push_back(deps.Item(i).String());
  }
  auto list = in.Field("assets");
  for (size_t i = 0, n = list.ArraySize(); i < n; ++i) b.assets.push_back(ReadAsset(list.Item(i)));
  return b;
}

}  // namespace

Recipe ParseRecipe(std::string_view text) {
  nlohmann::json doc = assets::ParseStrictJson(text, "recipe");
  JsonReader root(doc, "recipe");
  root.RequireObject({"package", "version", "bundles"});
  Recipe r;
  r.package = root.Field("package").String();
  r.version = root.Field("version").String();
  auto bundles = root.Field("bundles");
  for (size_t i = 0, n = bundles.ArraySize(); i < n; ++i) r.bundles.push_back(ReadBundle(bundles.Item(i)));
  return r;
}

std::filesystem::path AssetPath(const std::filesystem::path& asset_dir, std::string_view file) {
  std::filesystem::path path = asset_dir;
  size_t start = 0;
  while (true) {
    size_t slash = file.find('/', start);
    std::string_view part = file.substr(start, slash == std::string_view::npos ? file.npos : slash - start);
    assets::RequireValidFileName(part, "asset file \"" + std::string(file) + "\"");
    path /= std::string(part);
    if (slash == std::string_view::npos) return path;
    start = slash + 1;
  }
}

}  // namespace pack
