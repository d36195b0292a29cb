/*
 * Keeps the process-wide queues of dirty layout roots and graphics and drains them once per flush.
 * A mark makes sure the frame hook is installed, then appends a handle; Flush takes both lists,
 * rebuilds the layouts and then the graphics.
 */
#include "platform/engine/ui/canvas_update.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

struct QueueState {
  std::vector<Ref<UIRect>> layouts;
  std::vector<Ref<Graphic>> graphics;
  bool installed = false;
};

QueueState& State() {
  static auto* state = [] {
    auto* s = new QueueState();
    // Registered once, on first use. The state object itself outlives each reset; only its
    // contents are emptied.
    AddResetStep([] {
      State().layouts.clear();
      State().graphics.clear();
      State().installed = false;  // the driver's reset dropped the hook
    });
    return s;
  }();
  return *state;
}

void EnsureInstalled() {
  QueueState& s = State();
  if (s.installed) return;
  s.installed = true;
  FrameDriver::AddCanvasUpdateHook(&CanvasUpdates::Flush);
}

}  // namespace

void CanvasUpdates::QueueLayout(UIRect* root) {
  if (!root) return;
  EnsureInstalled();
  auto& layouts = State().layouts;
  // A root marked again keeps its first place: marks A, B, A leave A, B.
  for (const auto& r : layouts)
    if (r.Get() == root) return;
  layouts.emplace_back(root);
}

void CanvasUpdates::QueueGraphic(Graphic* graphic) {
  if (!graphic) return;
  EnsureInstalled();
  State().graphics.emplace_back(graphic);
}

void CanvasUpdates::Flush() {
  QueueState& s = State();
  // Taken out before any rebuild, so a mark made meanwhile goes to the live lists and can't
  // disturb these loops.
  auto layouts = std::move(s.layouts);
  auto graphics = std::move(s.graphics);
  s.layouts.clear();
  s.graphics.clear();
  for (const auto& r : layouts)
    if (UIRect* rect = r.Get()) LayoutRebuilder::ForceRebuildImmediate(rect);
  for (const auto& g : graphics) {
    Graphic* graphic = g.Get();
    if (!graphic) continue;
    try {
      graphic->Rebuild();
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    }
  }
}

size_t CanvasUpdates::QueuedGraphicCount() { return State().graphics.size(); }

}  // namespace engine
