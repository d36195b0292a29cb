#include "tools/pack/package_builder.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/assets/crc32.h"
#include "platform/assets/format_error.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/atlas_payload.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/strict_json.h"
#include "platform/assets/typed_assets.h"
#include "platform/assets/version_file.h"

namespace pack {
namespace {

using assets::FormatError;

std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FormatError("cannot read asset file " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FormatError("error reading asset file " + path.string());
  return bytes;
}

void RequireJson(const std::vector<uint8_t>& bytes, const std::string& what) {
  if (!nlohmann::json::accept(bytes.begin(), bytes.end())) {
    throw FormatError(what + ": a template or scene must be a JSON description");
  }
}

// An atlas description names its page image beside it; the stored payload
// carries the sprite table and the image (atlas_payload.h).
std::vector<uint8_t> AtlasPayloadFrom(const std::filesystem::path& asset_dir, const RecipeAsset& ra,
                                      const std::vector<uint8_t>& description) {
  const std::string what = "asset file \"" + ra.file + "\"";
  nlohmann::json table = assets::ParseStrictJson({reinterpret_cast<const char*>(description.data()), description.size()},
                                                 what);
  if (!table.is_object() || !table.contains("image") || !table["image"].is_string())
    throw FormatError(what + ": an atlas description names its page in \"image\"");
  std::string file = ra.file;
  const size_t slash = file.rfind('/');
  file = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + table["image"].get<std::string>();
  const std::vector<uint8_t> page = ReadFile(AssetPath(asset_dir, file));
  table.erase("image");
  return assets::JoinAtlasPayload(table.dump(), page);
}

// Typed payloads must decode as the host will decode them.
void CheckPayload(const RecipeAsset& ra, const std::vector<uint8_t>& payload) {
  try {
    assets::CheckTypedPayload(ra.type, payload);
  } catch (const FormatError& e) {
    throw FormatError("asset file \"" + ra.file + "\" is not a valid " +
                      std::string(assets::AssetTypeName(ra.type)) + ": " + e.what());
  }
}

}  // namespace

BuiltPackage BuildPackage(const PackageInput& input, uint8_t key) {
  BuiltPackage built;
  assets::Manifest& m = built.manifest;
  m.package = input.package;
  m.version = input.version;
  for (const auto& bundle : input.bundles) {
    if (bundle.addresses.size() != bundle.entries.size()) {
      throw FormatError("bundle \"" + bundle.name + "\": one address per entry is needed");
    }
    std::vector<uint8_t> stored = assets::EncodeBundle(bundle.entries);
    uint32_t content_crc = assets::Crc32(stored);
    assets::XorBytes(stored, key);
    uint32_t file_crc = assets::Crc32(stored);
    std::string file = assets::BundleFileName(bundle.name, file_crc);
    m.bundles.push_back({bundle.name, file, stored.size(), file_crc, content_crc, bundle.deps});
    for (size_t i = 0; i < bundle.entries.size(); ++i) {
      const auto& entry = bundle.entries[i];
      m.assets.push_back({bundle.addresses[i], bundle.name, entry.name, entry.type});
    }
    built.files.push_back({std::move(file), std::move(stored)});
  }
  std::string manifest_text = assets::WriteManifest(m);  // validates
  built.files.push_back({assets::ManifestFileName(m.package, m.version), ToBytes(manifest_text)});
  built.files.push_back({assets::HashFileName(m.package, m.version),
                         ToBytes(assets::WriteHashFile(manifest_text))});
  built.files.push_back({assets::VersionFileName(m.package), ToBytes(assets::WriteVersionFile(m.version))});
  return built;
}

PackageInput LoadRecipeAssets(const Recipe& recipe, const std::filesystem::path& asset_dir) {
  PackageInput input{recipe.package, recipe.version, {}};
  for (const auto& rb : recipe.bundles) {
    BundleInput bundle{rb.name, rb.deps, {}, {}};
    for (const auto& ra : rb.assets) {
      auto bytes = ReadFile(AssetPath(asset_dir, ra.file));
      if (ra.type == assets::AssetType::Template || ra.type == assets::AssetType::Scene) {
        RequireJson(bytes, "asset file \"" + ra.file + "\"");
      }
      if (ra.type == assets::AssetType::Atlas) bytes = AtlasPayloadFrom(asset_dir, ra, bytes);
      CheckPayload(ra, bytes);
      bundle.entries.push_back({ra.name, ra.type, std::move(bytes)});
      bundle.addresses.push_back(ra.address);
    }
    input.bundles.push_back(std::move(bundle));
  }
  return input;
}

void WritePackage(const BuiltPackage& built, const std::filesystem::path& out_dir) {
  std::filesystem::create_directories(out_dir);
  // Bundles first and the version file last: a client polling a folder that is
  // being packed into sees the new version only once all its files are there.
  for (const auto& file : built.files) {
    auto final_path = out_dir / file.name;
    auto temp_path = assets::PartialPath(final_path);
    {
      std::ofstream out(temp_path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(file.bytes.data()),
                static_cast<std::streamsize>(file.bytes.size()));
      out.close();
      if (!out) {
        std::error_code ignored;
        std::filesystem::remove(temp_path, ignored);
        throw FormatError("cannot write " + temp_path.string());
      }
    }
    std::filesystem::rename(temp_path, final_path);
  }
}

}  // namespace pack
