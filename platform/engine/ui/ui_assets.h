#pragma once
// Small UI asset objects: sprites (a named picture of a pixel size, cut from a
// texture when it comes from an atlas) and fonts (text/font.h).
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/text/font.h"

namespace engine {

class Sprite final : public Object {
 public:
  static std::shared_ptr<Sprite> Create(std::string name, Vector2 pixelSize, float pixelsPerUnit = 100) {
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), pixelSize, pixelsPerUnit));
  }
  // A sprite cut from a texture (an atlas page): `rect` in the texture's
  // pixels, (0, 0) at its lower-left.
  static std::shared_ptr<Sprite> Create(std::string name, Texture2D* texture, Rect rect, float pixelsPerUnit = 100) {
    auto sprite = Create(std::move(name), rect.Size(), pixelsPerUnit);
    sprite->texture_ = texture;
    sprite->rect_ = rect;
    return sprite;
  }
  // A sprite that owns its texture (decoded for it alone): the texture is
  // destroyed with the sprite.
  static std::shared_ptr<Sprite> CreateOwning(std::string name, Texture2D* texture, Rect rect,
                                              float pixelsPerUnit = 100) {
    auto sprite = Create(std::move(name), texture, rect, pixelsPerUnit);
    sprite->ownsTexture_ = true;
    return sprite;
  }
  ~Sprite() override {
    if (Texture2D* owned = ownsTexture_ ? texture_.Get() : nullptr) Destroy(owned);
  }
  Vector2 PixelSize() const { return size_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Null for a sprite without a texture (or whose texture is gone).
  Texture2D* GetTexture() const { return texture_.Get(); }
  Rect TextureRect() const { return rect_; }

 private:
  Sprite(std::string name, Vector2 size, float ppu)
      : Object(std::move(name)), size_(size), pixelsPerUnit_(ppu), rect_(0, 0, size.x, size.y) {}
  Vector2 size_;
  float pixelsPerUnit_;
  Ref<Texture2D> texture_;
  Rect rect_;
  bool ownsTexture_ = false;
};

}  // namespace engine
