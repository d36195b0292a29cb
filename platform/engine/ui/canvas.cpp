/*
 * Keeps the list of enabled canvases and updates their placement when the screen size changes.
 * Enabling a canvas lists and places it, disabling removes it. The size listener works through two
 * callbacks that share the pending snapshot: the first fills it from the root canvases, the second
 * restores and empties it.
 */
#include "platform/engine/ui/canvas.h"

#include <algorithm>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
  // Never freed, so a canvas disabled during program exit still finds the list.
  static auto* canvases = new std::vector<Canvas*>();
  return *canvases;
}

// Root canvases take the screen as their area; their trees keep their
// anchored positions across a change of the screen size.
std::vector<UIRect::Anchored>& PendingSnapshot() {
  static auto* snapshot = new std::vector<UIRect::Anchored>();
  return *snapshot;
}

// Exists for its initializer, which registers the listener during static initialization.
const bool kScreenListener = [] {
  Screen::AddSizeListener(
      [] {
        auto& snapshot = PendingSnapshot();
        snapshot.clear();
        for (Canvas* c : Registry()) {
          UIRect* rect = UIRect::Of(c->GetSceneObject());
          if (rect && rect->IsRootCanvas()) {
            auto part = rect->SnapshotAnchored();
            snapshot.insert(snapshot.end(), part.begin(), part.end());
          }
        }
      },
      [] {
        UIRect::RestoreAnchored(PendingSnapshot());
        PendingSnapshot().clear();
        for (Canvas* c : Registry()) {
          if (UIRect* rect = UIRect::Of(c->GetSceneObject())) rect->RefreshCanvasPlacement();
        }
      });
  return true;
}();

}  // namespace

Camera* Canvas::EventCamera() const {
  return renderMode == CanvasMode::Camera ? worldCamera.Get() : nullptr;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (SceneObject* o = GetSceneObject()->Parent(); o; o = o->Parent()) {
    // The walk goes on to the top, so the last canvas found is the outermost.
    if (Canvas* c = o->Get<Canvas>()) root = c;
  }
  return root;
}

// Returns a copy, so a caller can enable or disable canvases while looping over it.
std::vector<Canvas*> Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
  Registry().push_back(this);
  if (UIRect* rect = UIRect::Of(GetSceneObject())) rect->RefreshCanvasPlacement();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
