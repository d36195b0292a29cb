/*
 * Recognises a click from two separate mouse events. OnMouseDown counts UI hits and lets Press arm
 * the click; OnMouseUp collects the owners of the colliders under the pointer and lets Release
 * decide. The two share _isClick and _startPos, in screen coordinates.
 */
#include "script/components/js_node_sprite.h"

#include <algorithm>

#include "platform/engine/input/input.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_system.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "script/delegate_call.h"

void JsNodeSprite::Press(int uiHits, engine::Vector2 mouse) {
  // Two UI hits still arm the click; three do not.
  if (uiHits > kMaxTolerableUiHits) return;
  _isClick = true;
  _startPos = mouse;
}

void JsNodeSprite::Release(engine::Vector2 mouse, const std::vector<engine::SceneObject*>& hitOwners) {
  // A press at (100, 100) released at (106, 108) moved exactly 10 and still counts.
  if (engine::Vector2::Distance(mouse, _startPos) > kMaxClickDistance) {
    _isClick = false;
    return;
  }
  if (!_isClick) return;
  // Reset before the delegate runs, so a throwing script leaves no click pending.
  _isClick = false;
  if (std::find(hitOwners.begin(), hitOwners.end(), GetSceneObject()) != hitOwners.end()) {
    script::CallDelegate(this, "JsOnClick", JsOnClick);
  }
}

void JsNodeSprite::OnFirstFrame() {
  const auto* anchor = Get<SceneObjAnchor>();
  if (!anchor) return;
  engine::Transform* t = GetTransform();
  engine::Vector3 p = t->Position();
  p.z = -static_cast<float>(anchor->orderInScene());
  t->SetPosition(p);
}

void JsNodeSprite::OnDestroy() {
  // If the base step throws, JsOnClick stays set too.
  JsNode::OnDestroy();
  JsOnClick = {};
}

void JsNodeSprite::OnMouseDown() {
  const engine::Vector2 mouse = engine::Input::MousePosition();
  int uiHits = 0;
  // Without an event system the count stays zero and the press is accepted.
  if (engine::EventSystem* events = engine::EventSystem::Current()) {
    engine::PointerEvent data;
    data.position = mouse;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    uiHits = static_cast<int>(hits.size());
  }
  Press(uiHits, mouse);
}

void JsNodeSprite::OnMouseUp() {
  const engine::Vector2 mouse = engine::Input::MousePosition();
  std::vector<engine::SceneObject*> owners;
  // Without a main camera the owner list is empty, so Release ends the press without a click.
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vector2 world = camera->ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, 0)).XY();
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world)) owners.push_back(c->GetSceneObject());
  }
  Release(mouse, owners);
}
