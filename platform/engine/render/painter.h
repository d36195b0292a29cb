#pragma once
// The software painter: what a device's graphics would show, painted into
// 8-bit RGBA pixels on the CPU so that screens can be captured and checked.
//
// Once installed it paints every frame, in the frame's canvas update and
// render phase (after the UI hooks added before it):
//   1. the screen's pixels (Screen::Surface) become opaque black;
//   2. every listed camera, by depth, paints into its target (its render
//      texture, or the screen) inside its pixel rectangle: the clear colour,
//      then the sprite renderers by sorting layer (in the order the layers
//      were added, unknown names as "Default") and sorting order (ties in the
//      order they were enabled), then the camera-mode canvases whose camera
//      it is, by their sorting order;
//   3. the overlay canvases (and camera-mode ones without a live camera), by
//      sorting order, onto the whole screen.
// A canvas paints its graphics in tree order (canvas_painter.h). Blending is
// "source over", sampling nearest, and nothing is shaded or lit.
//
// Camera::Render paints one camera like step 2, at once. The host installs
// the painter at start; tests that look at pixels install it themselves.
#include <cstdint>

#include "platform/engine/render/pixel_surface.h"

namespace engine {

class Camera;
class Texture;

class Painter {
 public:
  // Adds the painting to the canvas update phase (once; again after a reset).
  static void EnsureInstalled();
  static bool Installed();

  // One frame's painting (steps 1 to 3); the installed hook calls it.
  static void PaintFrame();
  // Step 2 for one camera, into its current target.
  static void RenderCamera(Camera& camera);

  // Frames painted since start (tests and benchmarks).
  static int64_t FramesPainted();
};

// The colour a float colour paints as: clamped, times 255, nearest byte
// with halves to even.
Color32 PaintColor(Color c);

// The texels a texture shows and its size: a 2D texture's applied pixels,
// a render texture's storage; none for anything else.
struct Texels {
  const Color32* pixels = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return pixels != nullptr; }
};
Texels TexelsOf(Texture* texture);

}  // namespace engine
