/*
 * Keeps the pixels row by row in one vector, (x, y) at y * width + x, and checks bounds before
 * each access.
 */
#include "runtime/extensions/pixel_buffer.h"

#include <algorithm>

namespace extensions {

// width_ and height_ must stay declared before pixels_, whose size is computed from the clamped
// members.
PixelBuffer::PixelBuffer(int width, int height, engine::Color32 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

engine::Color32 PixelBuffer::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return {0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void PixelBuffer::SetPixel(int x, int y, engine::Color32 colour) {
  if (Contains(x, y)) pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

}  // namespace extensions
