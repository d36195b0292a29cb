#pragma once
// The screen: its size in pixels is a setting of the executable (tests set it
// by hand). Cameras map their viewport rectangles onto it and root canvases
// take its size as their own.
#include <functional>

#include "platform/engine/math.h"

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

  // Called around each size change: `before` with the old size still in
  // place, `after` with the new one. Listeners stay for the process (layers
  // register once, from their own source files).
  static void AddSizeListener(std::function<void()> before, std::function<void()> after);
};

}  // namespace engine
