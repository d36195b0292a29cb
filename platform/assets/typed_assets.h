#pragma once
// Asset classes of the kinds a bundle stores as files of their own format:
// each decodes its payload when loaded, so a damaged one fails the load with
// the reason, and holds the engine object the payload becomes.
//
//   TextureAsset       texture   a PNG        → a 2D texture
//   FontAsset          font      TTF / OTF    → a font
//   CurveAsset         curve     JSON keys    → an animation curve
//   SpriteAtlasAsset   atlas     SAT1 payload → a page texture and its sprites
//   SkeletonDataAsset  skeleton  JSON         → skeleton data
//
// Textures held by an asset are destroyed when the asset is unloaded; fonts,
// sprites and skeleton data are shared and stay with whoever holds them.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/asset_object.h"
#include "platform/engine/animation_curve.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/skeleton/skeleton_data.h"
#include "platform/engine/ui/ui_assets.h"

namespace assets {

class TextureAsset : public AssetObject {
 public:
  TextureAsset(std::string name, std::string address, engine::Texture2D* texture);
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }
  // Null once the asset is unloaded (or the texture destroyed).
  engine::Texture2D* Texture() const { return texture_.Get(); }

 protected:
  void OnUnload() override;

 private:
  engine::Ref<engine::Texture2D> texture_;
};

class FontAsset : public AssetObject {
 public:
  FontAsset(std::string name, std::string address, std::shared_ptr<engine::Font> font)
      : AssetObject(std::move(name), std::move(address), AssetType::Font), font_(std::move(font)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }
  const std::shared_ptr<engine::Font>& Font() const { return font_; }

 private:
  std::shared_ptr<engine::Font> font_;
};

class CurveAsset : public AssetObject {
 public:
  CurveAsset(std::string name, std::string address, engine::AnimationCurve curve)
      : AssetObject(std::move(name), std::move(address), AssetType::Curve), curve(std::move(curve)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  // Writable: a script may replace the curve of a loaded asset.
  engine::AnimationCurve curve;
};

class SpriteAtlasAsset : public AssetObject {
 public:
  SpriteAtlasAsset(std::string name, std::string address, engine::Texture2D* page,
                   std::vector<std::shared_ptr<engine::Sprite>> sprites);
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  engine::Texture2D* Page() const { return page_.Get(); }
  const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const { return sprites_; }
  // Null for a name the atlas lacks.
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;

 protected:
  void OnUnload() override;

 private:
  engine::Ref<engine::Texture2D> page_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
};

class SkeletonDataAsset : public AssetObject {
 public:
  SkeletonDataAsset(std::string name, std::string address, std::shared_ptr<const engine::SkeletonData> data)
      : AssetObject(std::move(name), std::move(address), AssetType::Skeleton), data_(std::move(data)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }
  const std::shared_ptr<const engine::SkeletonData>& Data() const { return data_; }

 private:
  std::shared_ptr<const engine::SkeletonData> data_;
};

// The asset a typed payload becomes; null with the reason in *error when the
// payload does not decode. Kinds without a class of their own give null and
// no error (the caller makes a bytes asset).
std::unique_ptr<AssetObject> MakeTypedAsset(AssetType type, const std::string& name, const std::string& address,
                                            std::span<const uint8_t> payload, std::string* error, bool* handled);

// Checks that a payload of a typed kind decodes (tavrin-pack runs it on
// every such asset); throws FormatError with the reason.
void CheckTypedPayload(AssetType type, std::span<const uint8_t> payload);

}  // namespace assets
