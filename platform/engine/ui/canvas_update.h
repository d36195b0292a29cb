#pragma once
// The one rebuild queue of the UI: layout roots and graphics marked dirty
// wait here and are rebuilt once per frame, in the frame phase "canvas update
// and render" (frame_driver.h, step 8): first every queued layout root
// (LayoutRebuilder::ForceRebuildImmediate), then every queued graphic
// (Graphic::Rebuild), each in the order queued and each once however often it
// was marked. A graphic or rectangle destroyed while queued is skipped. Marks
// made during the flush (a mesh modifier marking its graphic again) wait for
// the next frame.
//
// The flush is installed as a canvas-update hook on the first mark; what
// paints the UI runs Flush itself first, so it always sees rebuilt meshes.
#include <cstddef>

namespace engine {

class Graphic;
class UIRect;

class CanvasUpdates {
 public:
  static void QueueLayout(UIRect* root);
  static void QueueGraphic(Graphic* graphic);
  // Rebuilds what is queued now (a second call in the same frame finds the
  // queue empty).
  static void Flush();
  static size_t QueuedGraphicCount();
};

}  // namespace engine
