#include "script/components/js_node_sprite.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "script/delegate_call.h"

void JsNodeSprite::Press(int uiHits, engine::Vector2 mouse) {
  if (uiHits > kMaxTolerableUiHits) return;
  _isClick = true;
  _startPos = mouse;
}

void JsNodeSprite::Release(engine::Vector2 mouse, const std::vector<engine::SceneObject*>& hitOwners) {
  if (engine::Vector2::Distance(mouse, _startPos) > kMaxClickDistance) {
    _isClick = false;
    return;
  }
  if (!_isClick) return;
  _isClick = false;
  if (std::find(hitOwners.begin(), hitOwners.end(), GetSceneObject()) != hitOwners.end()) {
    script::CallDelegate(this, "JsOnClick", JsOnClick);
  }
}

void JsNodeSprite::OnDestroy() {
  JsNode::OnDestroy();
  JsOnClick = {};
}
