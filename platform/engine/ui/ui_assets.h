#pragma once
// Small UI asset objects: sprites (a named picture of a pixel size) and fonts.
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Sprite final : public Object {
 public:
  static std::shared_ptr<Sprite> Create(std::string name, Vector2 pixelSize, float pixelsPerUnit = 100) {
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), pixelSize, pixelsPerUnit));
  }
  Vector2 PixelSize() const { return size_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  Sprite(std::string name, Vector2 size, float ppu) : Object(std::move(name)), size_(size), pixelsPerUnit_(ppu) {}
  Vector2 size_;
  float pixelsPerUnit_;
};

class Font final : public Object {
 public:
  static std::shared_ptr<Font> Create(std::string name, int defaultSize = 14) {
    return std::shared_ptr<Font>(new Font(std::move(name), defaultSize));
  }
  int DefaultSize() const { return defaultSize_; }

 private:
  Font(std::string name, int size) : Object(std::move(name)), defaultSize_(size) {}
  int defaultSize_;
};

}  // namespace engine
