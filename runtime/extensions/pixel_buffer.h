#pragma once
// An RGBA picture held in memory, row 0 at the bottom (as textures are
// addressed). Reads outside it give transparent black; writes outside it are
// dropped, so a glyph that runs past the edge is clipped.
#include <vector>

#include "platform/engine/math.h"

namespace extensions {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // Sizes below 0 count as 0; the fill defaults to transparent black.
  PixelBuffer(int width, int height, engine::Color32 fill = {0, 0, 0, 0});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  engine::Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, engine::Color32 colour);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<engine::Color32> pixels_;
};

}  // namespace extensions
