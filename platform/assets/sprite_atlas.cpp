/*
 * Turns an atlas's JSON into sprites and finds them by name. Parsing is all or nothing: the first
 * malformed entry ends it with a message and no sprites.
 */
#include "platform/assets/sprite_atlas.h"

#include <nlohmann/json.hpp>

namespace assets {

const AssetClass& SpriteAtlas::StaticClass() {
  static const AssetClass cls{"SpriteAtlas", &AssetObject::StaticClass()};
  return cls;
}

std::optional<std::vector<std::shared_ptr<engine::Sprite>>> SpriteAtlas::ParseSprites(std::string_view json,
                                                                                      std::string* error) {
  // With exceptions off, bad JSON comes back as a discarded value, which the next line turns into
  // an error text.
  auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    *error = "an atlas is an object with a \"sprites\" array";
    return std::nullopt;
  }
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const auto& item : doc["sprites"]) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
      *error = "an atlas sprite needs a name";
      return std::nullopt;
    }
    // A sprite may leave out its size and then gets 0 by 0; when present it must be exactly two
    // numbers, so [64] is refused.
    engine::Vector2 size{0, 0};
    if (auto it = item.find("size"); it != item.end()) {
      if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        *error = "an atlas sprite's size is [width, height]";
        return std::nullopt;
      }
      size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    sprites.push_back(engine::Sprite::Create(item["name"].get<std::string>(), size));
  }
  return sprites;
}

std::shared_ptr<engine::Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  // Parsing does not refuse repeated names; the first in stored order wins.
  for (const auto& sprite : sprites_) {
    if (sprite->Name() == name) return sprite;
  }
  return nullptr;
}

}  // namespace assets
