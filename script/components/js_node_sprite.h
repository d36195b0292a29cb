#pragma once
// A JsNode that turns a press and release on its object's 2D collider into a
// click: the press must not be over the UI (more than 2 UI hits under the
// pointer block it), the release must be within 10 pixels of the press, and
// a point query at the release must hit a collider of this very object
// (colliders of other objects above it do not matter).
//
// The presses come from the engine's mouse input on colliders
// (collider_mouse.h; touches drive the mouse while simulated): the UI hits
// are the current event system's ray cast at the mouse position, and the
// release's point query is at the world point under the mouse through the
// main camera.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/contact_listeners.h"
#include "script/components/js_node.h"

namespace engine { class SceneObject; }

class JsNodeSprite : public JsNode, public engine::IColliderMouseListener {
 public:
  static constexpr int kMaxTolerableUiHits = 2;
  static constexpr float kMaxClickDistance = 10.0f;

  js::Function JsOnClick;

  // Press began over the object's collider: uiHits is the number of UI
  // elements under the pointer at screen position mouse.
  void Press(int uiHits, engine::Vector2 mouse);
  // Release at screen position mouse; hitOwners are the scene objects of the
  // 2D colliders under the release point, in the physics engine's order.
  void Release(engine::Vector2 mouse, const std::vector<engine::SceneObject*>& hitOwners);

  bool IsClickPending() const { return _isClick; }

  void OnDestroy() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 protected:
  // With a level anchor on the same object: z = -orderInScene (x, y kept).
  void OnFirstFrame() override;

 private:
  bool _isClick = false;
  engine::Vector2 _startPos;
};
