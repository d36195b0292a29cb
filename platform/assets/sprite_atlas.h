#pragma once
// A sprite atlas: named sprites packed together, looked up by name. Stored in
// a bundle as JSON: {"sprites":[{"name":"coin","size":[64,64]}, ...]}.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_object.h"
#include "platform/engine/ui/ui_assets.h"

namespace assets {

class SpriteAtlas : public AssetObject {
 public:
  SpriteAtlas(std::string name, std::string address, std::vector<std::shared_ptr<engine::Sprite>> sprites)
      : AssetObject(std::move(name), std::move(address), AssetType::Atlas), sprites_(std::move(sprites)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  // Reads the stored form; nullopt (with the reason) when it is not one.
  static std::optional<std::vector<std::shared_ptr<engine::Sprite>>> ParseSprites(std::string_view json,
                                                                                  std::string* error);

  // The sprite of that name, or null.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
  size_t SpriteCount() const { return sprites_.size(); }

 private:
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
};

}  // namespace assets
