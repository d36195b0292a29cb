#pragma once
// The screen: its size in pixels is a setting of the executable (tests set it
// by hand). Cameras map their viewport rectangles onto it and root canvases
// take its size as their own. The screen's pixels are an 8-bit RGBA buffer
// of that size (row 0 at the bottom) that the painter paints each frame.
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/render/pixel_surface.h"

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int Width();
  static int Height();
  static Vector2 Size();
  // Sizes below 1 are logged and refused.
  static void SetSize(int width, int height);

  // The screen's pixels, made (transparent black) on first use and remade
  // when the size changes.
  static PixelSurface Surface();

  // Called around each size change: `before` with the old size still in
  // place, `after` with the new one. Listeners stay for the process (layers
  // register once, from their own source files).
  static void AddSizeListener(std::function<void()> before, std::function<void()> after);
};

}  // namespace engine
