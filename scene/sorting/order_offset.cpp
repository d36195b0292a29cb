/*
 * Works out one sorting order from the nearest anchor's level and the object's offsets, then
 * writes it to the sprite and mesh renderers. The delayed start and the scripts' call both end in
 * _UpdateLayerForStatic, so each call recomputes from the current fields.
 */
#include "scene/sorting/order_offset.h"

#include <cstdint>
#include <string>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tweens.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "scene/sorting/sorting_names.h"

namespace {

void Apply(engine::Renderer* renderer, int order) {
  if (!renderer || renderer->sortingLayerName == sorting::kEffectLayer) return;
  renderer->sortingLayerName = std::string(sorting::kObjectLayer);
  renderer->sortingOrder = order;
}

}  // namespace

void OrderOffset::OnFirstFrame() {
  // An empty float tween serves as the delay, as every delayed order does.
  engine::Ref<OrderOffset> self(this);
  // The callback holds a Ref and checks it, since the component may be destroyed during the delay.
  tween::Tweens::Float(0, 0, kStartDelay, [](float) {})->OnComplete([self] {
    if (OrderOffset* o = self.Get()) o->_UpdateLayerForStatic();
  });
}

void OrderOffset::_UpdateLayerForStatic() {
  sorting::EnsureLayers();
  engine::SceneObject* object = GetSceneObject();
  int order = _offset;
  if (const SceneObjAnchor* anchor = object->GetInParents<SceneObjAnchor>(true)) {
    // Widened to 64 bits so the product cannot overflow before clamping. Level 3 with offset 5
    // gives 305, and a bigOffset of 50 makes it 355.
    const int64_t base = int64_t{_offset} + int64_t{anchor->orderInScene()} * 100;
    order = sorting::ClampOrder(isBig ? base + bigOffset : base, *object);
  } else {
    sorting::WarnNoAnchor(*object);
  }
  _targetOrder = order;
  Apply(object->Get<engine::SpriteRenderer>(), order);
  Apply(object->Get<engine::MeshRenderer>(), order);
}
