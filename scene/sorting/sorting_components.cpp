/*
 * Registers the components that decide sorting orders and walk regions, with the fields a
 * description may set. Each field is bound by member pointer, so none needs a reader or copy
 * function of its own.
 */
#include "scene/sorting/sorting_components.h"

#include "platform/engine/component_registry.h"
#include "scene/sorting/order_offset.h"
#include "scene/sorting/order_offset_dynamic.h"
#include "scene/sorting/render_order.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "scene/sorting/walk_region.h"
#include "scene/sorting/walk_region_detector.h"
#include "scene/sorting/walker_region.h"

namespace scene {

using engine::ComponentRegistry;

// The editor's fields; orders applied, regions met and cached renderers are
// run-time state and are neither authored nor copied.
void RegisterSortingComponents() {
  // The field strings are the keys used in descriptions, leading underscore included, so renaming
  // a member must not change its string.
  ComponentRegistry::Register<SceneObjAnchor>("SceneObjAnchor")
      .Field("_orderInScene", &SceneObjAnchor::_orderInScene)
      .Field("dontDestroyChildOnStart", &SceneObjAnchor::dontDestroyChildOnStart);
  // _targetOrder is left out because OrderOffset computes it anew at each update.
  ComponentRegistry::Register<OrderOffset>("OrderOffset")
      .Field("_offset", &OrderOffset::_offset)
      .Field("isBig", &OrderOffset::isBig)
      .Field("bigOffset", &OrderOffset::bigOffset);
  ComponentRegistry::Register<OrderOffsetDynamic>("OrderOffsetDynamic").Field("_offset", &OrderOffsetDynamic::_offset);
  ComponentRegistry::Register<WalkRegion>("WalkRegion").Field("_order", &WalkRegion::_order);
  ComponentRegistry::Register<WalkRegionDetector>("WalkRegionDetector")
      .Field("_bDetectRegion", &WalkRegionDetector::_bDetectRegion);
  ComponentRegistry::Register<WalkerRegion>("WalkerRegion").Field("angle", &WalkerRegion::angle);
  // Has no authored fields; it is registered so that it can be added by name.
  ComponentRegistry::Register<WalkerDetector>("WalkerDetector");
  // The registered name omits the Utils namespace, so descriptions write plain "RenderOrder".
  ComponentRegistry::Register<Utils::RenderOrder>("RenderOrder")
      .Field("SortingLayer", &Utils::RenderOrder::SortingLayer)
      .Field("OrderInLayer", &Utils::RenderOrder::OrderInLayer);
}

}  // namespace scene
