/*
 * Makes sure the named layers exist and limits renderer orders, logging with the object's name.
 */
#include "scene/sorting/sorting_names.h"

#include <string>

#include "platform/engine/engine_log.h"
#include "platform/engine/render/sorting_layers.h"
#include "platform/engine/scene_object.h"

namespace sorting {

// A number the project already gave the physics layer is kept; 8 is used only when the lookup is
// negative.
int EnsureLayers() {
  engine::SortingLayers::Add(std::string(kObjectLayer));
  engine::SortingLayers::Add(std::string(kEffectLayer));
  int layer = engine::LayerNames::IndexOf(kWalkRegionLayer);
  if (layer < 0) {
    engine::LayerNames::Set(kWalkRegionLayerNumber, std::string(kWalkRegionLayer));
    layer = kWalkRegionLayerNumber;
  }
  return layer;
}

// 40000 becomes 32767 and -40000 becomes -32768, each after the log line.
int ClampOrder(int64_t order, const engine::SceneObject& object) {
  if (order >= kMinOrder && order <= kMaxOrder) return static_cast<int>(order);
  engine::EngineLog::Error("对象" + object.Name() + "Order超过范围");
  return order > kMaxOrder ? kMaxOrder : kMinOrder;
}

void WarnNoAnchor(const engine::SceneObject& object) {
  engine::EngineLog::Warning("对象" + object.Name() + "未找到包含SceneObjAnchor组件的父节点，故层级为0");
}

}  // namespace sorting
