/*
 * Gives each asset class a runtime tag and maps stored kinds to the class made for them. The tags
 * form a chain through their base pointers, which IsA() walks for type checks without RTTI.
 */
#include "platform/assets/asset_object.h"

#include "platform/assets/typed_assets.h"

namespace assets {

// Tags are compared by address, not by name, so a class must keep exactly one tag object. For a
// TextAsset tag tested against AssetObject, the first step misses, the second follows base and
// matches; past the root, base is null and the answer is false.
bool AssetClass::IsA(const AssetClass& other) const {
  for (const AssetClass* c = this; c; c = c->base) {
    if (c == &other) return true;
  }
  return false;
}

const AssetClass& AssetObject::StaticClass() {
  static const AssetClass c{"AssetObject", nullptr};
  return c;
}

const AssetClass& TextAsset::StaticClass() {
  static const AssetClass c{"TextAsset", &AssetObject::StaticClass()};
  return c;
}

const AssetClass& BytesAsset::StaticClass() {
  static const AssetClass c{"BytesAsset", &AssetObject::StaticClass()};
  return c;
}

const AssetClass& TemplateAsset::StaticClass() {
  static const AssetClass c{"TemplateAsset", &AssetObject::StaticClass()};
  return c;
}

const AssetClass& SceneAsset::StaticClass() {
  static const AssetClass c{"SceneAsset", &AssetObject::StaticClass()};
  return c;
}

engine::SceneObject* TemplateAsset::Instantiate(engine::SceneObject* parent, bool keepWorld) const {
  return template_.Clone(parent, keepWorld);
}

engine::SceneObject* TemplateAsset::Instantiate(engine::Vector3 position, engine::Quaternion rotation,
                                                engine::SceneObject* parent) const {
  return template_.Clone(position, rotation, parent);
}

}  // namespace assets

namespace assets {

const AssetClass& AssetClassFor(AssetType type) {
  switch (type) {
    case AssetType::Text:
    // Bytes entries share TextAsset with text, so a load that asks for BytesAsset does not match
    // them.
    case AssetType::Bytes: return TextAsset::StaticClass();
    case AssetType::Template: return TemplateAsset::StaticClass();
    case AssetType::Scene: return SceneAsset::StaticClass();
    case AssetType::Texture: return TextureAsset::StaticClass();
    case AssetType::Font: return FontAsset::StaticClass();
    case AssetType::Curve: return CurveAsset::StaticClass();
    case AssetType::Atlas: return SpriteAtlasAsset::StaticClass();
    case AssetType::Skeleton: return SkeletonDataAsset::StaticClass();
    // Sprite, Audio, Material and NavMesh end up here, as would a new kind without its own case.
    default: return BytesAsset::StaticClass();
  }
}

}  // namespace assets
