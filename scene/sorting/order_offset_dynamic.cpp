/*
 * Places a given object relative to this component, then gives its renderers one common order. The
 * level comes from this component's own parents, not the target's, and the target is not
 * reparented.
 */
#include "scene/sorting/order_offset_dynamic.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "scene/sorting/sorting_names.h"

void OrderOffsetDynamic::AddDynamicObj(engine::SceneObject* target, float offsetX, float offsetY, float offsetZ) {
  if (!target) throw std::invalid_argument("AddDynamicObj: the target is missing");
  target->Transform()->SetPosition(GetTransform()->Position() + engine::Vector3(offsetX, offsetY, offsetZ));
  _UpdateLayerForDynamic(target);
}

void OrderOffsetDynamic::_UpdateLayerForDynamic(engine::SceneObject* target) {
  sorting::EnsureLayers();
  engine::SceneObject* object = GetSceneObject();
  int order = _offset;
  if (const SceneObjAnchor* anchor = object->GetInParents<SceneObjAnchor>(true)) {
    // Computed in 64 bits, then clamped to an order: level 2 with offset 7 gives 207. Without an
    // anchor the order is the bare offset.
    order = sorting::ClampOrder(int64_t{_offset} + int64_t{anchor->orderInScene()} * 100, *object);
  } else {
    sorting::WarnNoAnchor(*object);
  }
  targetOrder_ = order;
  for (engine::Renderer* r : target->GetAllInChildren<engine::Renderer>(false)) {
    // Objects named "shadow" and renderers on the effect layer keep their own layer and order.
    if (r->GetSceneObject()->Name() == "shadow" || r->sortingLayerName == sorting::kEffectLayer) continue;
    r->sortingLayerName = std::string(sorting::kObjectLayer);
    r->sortingOrder = order;
  }
}
