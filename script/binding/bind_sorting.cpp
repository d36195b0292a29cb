// The 2D sorting order and walk regions: the static and dynamic orders, the
// region and its detector.
#include "platform/engine/render/renderer.h"
#include "scene/sorting/order_offset.h"
#include "scene/sorting/order_offset_dynamic.h"
#include "scene/sorting/walk_region.h"
#include "scene/sorting/walk_region_detector.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"

namespace binding::widgets {

namespace {
// The getters are handed to Property without a setter, so offset, targetOrder, order and
// meshRenderer get a read entry and no write entry. A script can look at the computed order but
// cannot set it through the table.
int Offset(OrderOffset& o) { return o.offset(); }
int TargetOrder(OrderOffset& o) { return o.targetOrder(); }
int DynamicOffset(OrderOffsetDynamic& o) { return o.offset(); }
int DynamicTargetOrder(OrderOffsetDynamic& o) { return o.targetOrder(); }
int RegionOrder(WalkRegion& r) { return r.order(); }
engine::MeshRenderer* DetectorRenderer(WalkRegionDetector& d) { return d.meshRenderer(); }
}  // namespace

// Only isBig and bigOffset can be written here. Both are bound straight to the members, so writing
// them runs no function of OrderOffset; UpdateLayerForStatic is a call of its own.
BindingTable OrderOffsetTable() {
  return Class<OrderOffset>("OrderOffset")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&OrderOffset::UpdateLayerForStatic>("UpdateLayerForStatic")
      .Property<&Offset>("offset")
      .Property<&TargetOrder>("targetOrder")
      .Field<&OrderOffset::isBig>("isBig")
      .Field<&OrderOffset::bigOffset>("bigOffset")
      .Build();
}

// This class has the same two read-only names as OrderOffset but is bound on engine::Component,
// not on OrderOffset, so a member added to one table does not appear on the other.
BindingTable OrderOffsetDynamicTable() {
  return Class<OrderOffsetDynamic>("OrderOffsetDynamic")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&OrderOffsetDynamic::AddDynamicObj>("AddDynamicObj")
      .Property<&DynamicOffset>("offset")
      .Property<&DynamicTargetOrder>("targetOrder")
      .Build();
}

BindingTable WalkRegionTable() {
  return Class<WalkRegion>("WalkRegion").Base<engine::Component>().NoCtor().Property<&RegionOrder>("order").Build();
}

// jsOnWalkregionOrdersort is a field and therefore has both directions, unlike meshRenderer beside
// it, which can only be read.
BindingTable WalkRegionDetectorTable() {
  return Class<WalkRegionDetector>("WalkRegionDetector")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&WalkRegionDetector::SetDetectorEnable>("SetDetectorEnable")
      .Method<&WalkRegionDetector::IsDetectorEnable>("IsDetectorEnable")
      .Property<&DetectorRenderer>("meshRenderer")
      .Field<&WalkRegionDetector::jsOnWalkregionOrdersort>("jsOnWalkregionOrdersort")
      .Build();
}

}  // namespace binding::widgets
