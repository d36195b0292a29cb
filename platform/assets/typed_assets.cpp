/*
 * Turns bundle payloads into asset objects, and checks the same payloads without building assets.
 * MakeTypedAsset and CheckTypedPayload both switch on the asset type and share the helpers for
 * fonts, curves, skeletons and the atlas table, so both apply the same rules to those. Images
 * differ: loading creates a Texture2D, while the check only decodes pixels. The helpers report bad
 * input by throwing FormatError; MakeTypedAsset turns exceptions into an error text, and
 * CheckTypedPayload lets them through. A texture is destroyed by its asset's OnUnload, or by
 * MakeAtlas when building the atlas fails midway.
 */
#include "platform/assets/typed_assets.h"

#include <cmath>
#include <set>

#include "platform/assets/atlas_payload.h"
#include "platform/assets/format_error.h"
#include "platform/assets/strict_json.h"
#include "platform/engine/render/png_codec.h"

namespace assets {
namespace {

// The view borrows the payload's bytes, so it must not outlive them.
std::string_view AsText(std::span<const uint8_t> payload) {
  return {reinterpret_cast<const char*>(payload.data()), payload.size()};
}

struct AtlasSpriteRow {
  std::string name;
  engine::Rect rect;
};

struct AtlasTable {
  // Stays in force when the table leaves the optional key out.
  float pixelsPerUnit = 100;
  std::vector<AtlasSpriteRow> sprites;
};

float FiniteNumber(const nlohmann::json& v, const std::string& at) {
  // The type test comes first because get<double> on a non-number throws the JSON library's own
  // error, which lacks the field's path.
  if (!v.is_number() || !std::isfinite(v.get<double>())) throw FormatError(at + ": expected a finite number");
  return v.get<float>();
}

// The sprite table, checked against the page's size.
AtlasTable ReadAtlasTable(std::string_view text, int pageWidth, int pageHeight) {
  // The readers below hold references into root, so it has to outlive them.
  nlohmann::json root = ParseStrictJson(text, "atlas table");
  JsonReader reader(root, "atlas");
  reader.RequireObject({"sprites"}, {"pixelsPerUnit"});
  AtlasTable table;
  if (root.contains("pixelsPerUnit")) {
    table.pixelsPerUnit = FiniteNumber(root["pixelsPerUnit"], "atlas.pixelsPerUnit");
    if (table.pixelsPerUnit <= 0) throw FormatError("atlas.pixelsPerUnit: must be above 0");
  }
  JsonReader sprites = reader.Field("sprites");
  std::set<std::string> seen;
  for (size_t i = 0; i < sprites.ArraySize(); ++i) {
    JsonReader item = sprites.Item(i);
    item.RequireObject({"name", "rect"});
    AtlasSpriteRow row;
    row.name = item.Field("name").String();
    // GetSprite looks sprites up by name and returns the first match, so a second sprite of the
    // same name could not be reached through it.
    if (!seen.insert(row.name).second) throw FormatError(item.Path() + ".name: repeated \"" + row.name + "\"");
    // root is not const, so operator[] would insert a missing key as null; the RequireObject calls
    // above make sure both keys exist.
    const nlohmann::json& rect = root["sprites"][i]["rect"];
    const std::string at = item.Path() + ".rect";
    if (!rect.is_array() || rect.size() != 4) throw FormatError(at + ": expected [x, y, width, height]");
    float r[4];
    for (size_t k = 0; k < 4; ++k) r[k] = FiniteNumber(rect[k], at);
    row.rect = {r[0], r[1], r[2], r[3]};
    // Touching the page's edge is allowed. On a 100 x 50 page [80, 0, 20, 50] passes, since 80 +
    // 20 = 100, while [90, 0, 20, 10] reaches 110 and is refused.
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > pageWidth || r[1] + r[3] > pageHeight)
      throw FormatError(at + ": not inside the " + std::to_string(pageWidth) + " x " + std::to_string(pageHeight) +
                        " page");
    table.sprites.push_back(std::move(row));
  }
  return table;
}

// Decodes to plain pixels, which gives CheckTypedPayload the page size without creating a
// Texture2D.
engine::RgbaImage DecodePage(std::span<const uint8_t> png, const char* what) {
  std::string why;
  auto image = engine::DecodePng(png, &why);
  if (!image) throw FormatError(std::string(what) + ": " + why);
  return std::move(*image);
}

std::shared_ptr<engine::FontFace> OpenFont(std::span<const uint8_t> payload) {
  std::string why;
  auto face = engine::FontFace::FromBytes({payload.begin(), payload.end()}, &why);
  if (!face) throw FormatError(why);
  return face;
}

engine::AnimationCurve ReadCurve(std::span<const uint8_t> payload) {
  engine::AnimationCurve curve;
  std::string why;
  if (!engine::AnimationCurve::Parse(AsText(payload), &curve, &why)) throw FormatError(why);
  return curve;
}

std::shared_ptr<const engine::SkeletonData> ReadSkeleton(std::span<const uint8_t> payload) {
  std::string why;
  auto data = engine::SkeletonData::Parse(AsText(payload), &why);
  if (!data) throw FormatError(why);
  return data;
}

// Returns a raw pointer that the caller has to hand to an asset or destroy itself.
engine::Texture2D* TextureOf(std::span<const uint8_t> png, const std::string& name) {
  std::string why;
  engine::Texture2D* texture = engine::Texture2D::FromPng(png, name, &why);
  if (!texture) throw FormatError(why);
  return texture;
}

// The page texture is created before the table is read, because the sprite rectangles are checked
// against its real width and height.
std::unique_ptr<AssetObject> MakeAtlas(const std::string& name, const std::string& address,
                                       std::span<const uint8_t> payload) {
  AtlasPayloadParts parts = SplitAtlasPayload(payload);
  engine::Texture2D* page = TextureOf(parts.page, name);
  try {
    AtlasTable table = ReadAtlasTable(parts.table, page->Width(), page->Height());
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& row : table.sprites)
      sprites.push_back(engine::Sprite::Create(row.name, page, row.rect, table.pixelsPerUnit));
    return std::make_unique<SpriteAtlasAsset>(name, address, page, std::move(sprites));
  } catch (...) {
    // No asset exists yet whose OnUnload would destroy the page. The sprites built so far are
    // already released by the time this handler runs.
    engine::DestroyImmediate(page);
    throw;
  }
}

// The reference gives null once the texture has been destroyed elsewhere, so unloading afterwards
// does not destroy it twice.
void DestroyTexture(const engine::Ref<engine::Texture2D>& texture) {
  if (engine::Texture2D* live = texture.Get()) engine::DestroyImmediate(live);
}

}  // namespace

TextureAsset::TextureAsset(std::string name, std::string address, engine::Texture2D* texture)
    : AssetObject(std::move(name), std::move(address), AssetType::Texture), texture_(texture) {}

void TextureAsset::OnUnload() { DestroyTexture(texture_); }

SpriteAtlasAsset::SpriteAtlasAsset(std::string name, std::string address, engine::Texture2D* page,
                                   std::vector<std::shared_ptr<engine::Sprite>> sprites)
    : AssetObject(std::move(name), std::move(address), AssetType::Atlas), page_(page), sprites_(std::move(sprites)) {}

// A linear search; ReadAtlasTable has refused repeated names, so for a loaded atlas at most one
// sprite matches.
std::shared_ptr<engine::Sprite> SpriteAtlasAsset::GetSprite(const std::string& name) const {
  for (const auto& sprite : sprites_)
    if (sprite->Name() == name) return sprite;
  return nullptr;
}

// Destroys the page only. Sprites are shared, and those held elsewhere outlive this call without
// their page.
void SpriteAtlasAsset::OnUnload() { DestroyTexture(page_); }

// The descriptor is a function-local static, built on first use, so the link to the base class
// descriptor does not depend on static initialisation order across files. The other StaticClass
// methods here work the same way.
const AssetClass& TextureAsset::StaticClass() {
  static const AssetClass c{"TextureAsset", &AssetObject::StaticClass()};
  return c;
}
const AssetClass& FontAsset::StaticClass() {
  static const AssetClass c{"FontAsset", &AssetObject::StaticClass()};
  return c;
}
const AssetClass& CurveAsset::StaticClass() {
  static const AssetClass c{"CurveAsset", &AssetObject::StaticClass()};
  return c;
}
const AssetClass& SpriteAtlasAsset::StaticClass() {
  static const AssetClass c{"SpriteAtlasAsset", &AssetObject::StaticClass()};
  return c;
}
const AssetClass& SkeletonDataAsset::StaticClass() {
  static const AssetClass c{"SkeletonDataAsset", &AssetObject::StaticClass()};
  return c;
}

// A null result has two meanings that *handled separates: true means the payload failed to decode
// and *error says why, false means the type has no class here and *error is left untouched.
std::unique_ptr<AssetObject> MakeTypedAsset(AssetType type, const std::string& name, const std::string& address,
                                            std::span<const uint8_t> payload, std::string* error, bool* handled) {
  *handled = true;
  try {
    switch (type) {
      case AssetType::Texture:
        return std::make_unique<TextureAsset>(name, address, TextureOf(payload, name));
      case AssetType::Font:
        return std::make_unique<FontAsset>(name, address, engine::Font::Create(name, OpenFont(payload)));
      case AssetType::Curve:
        return std::make_unique<CurveAsset>(name, address, ReadCurve(payload));
      case AssetType::Atlas:
        return MakeAtlas(name, address, payload);
      case AssetType::Skeleton:
        return std::make_unique<SkeletonDataAsset>(name, address, ReadSkeleton(payload));
      default:
        *handled = false;
        return nullptr;
    }
  } catch (const std::exception& e) {
    *error = "asset '" + address + "' is not a valid " + std::string(AssetTypeName(type)) + ": " + e.what();
    return nullptr;
  }
}

// Decoded results are thrown away; returning normally is the success signal.
void CheckTypedPayload(AssetType type, std::span<const uint8_t> payload) {
  switch (type) {
    case AssetType::Texture:
      DecodePage(payload, "not a valid texture");
      return;
    case AssetType::Font:
      OpenFont(payload);
      return;
    case AssetType::Curve:
      ReadCurve(payload);
      return;
    case AssetType::Atlas: {
      AtlasPayloadParts parts = SplitAtlasPayload(payload);
      // The page is decoded first because the table check needs its dimensions.
      engine::RgbaImage page = DecodePage(parts.page, "the atlas page is not a valid PNG");
      ReadAtlasTable(parts.table, page.width, page.height);
      return;
    }
    case AssetType::Skeleton:
      ReadSkeleton(payload);
      return;
    // Types without a decoder here pass with no check of their content.
    default:
      return;
  }
}

}  // namespace assets
