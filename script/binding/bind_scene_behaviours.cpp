// The camera registry, the curve asset and the small scene behaviours.
#include "scene/animation_curve_asset.h"
#include "scene/args_binder.h"
#include "scene/camera_mgr.h"
#include "scene/destroy_self.h"
#include "scene/on_collision_event.h"
#include "scene/random_point.h"
#include "scene/scene_markers.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"

namespace binding::widgets {

// Builds the binding tables through which scripts reach the camera registry, the curve asset and a
// handful of scene components. A table pairs a C++ member pointer with the name scripts use for
// it. The pointer is checked by the compiler and the quoted name is not, so a misspelt name still
// builds. The components are declared with engine::Component as base and without a constructor, so
// scripts work on instances they are handed. The curve asset is the exception, with a constructor
// and no base.
BindingTable CameraMgrTable() {
  return Class<CameraMgr>("CameraMgr")
      .Base<engine::Component>()
      .NoCtor()
      .Field<&CameraMgr::sceneCamera>("sceneCamera")
      .Field<&CameraMgr::uiCamera>("uiCamera")
      .Build();
}

// Ctor<>() takes an empty argument list, so a script makes the asset bare and then assigns its
// curve.
BindingTable AnimationCurveAssetTable() {
  return Class<AnimationCurveAsset>("AnimationCurveAsset").Ctor<>().Field<&AnimationCurveAsset::curve>("curve").Build();
}

// Values and objects are kept as two parallel sets, each reachable through a getter and a count as
// well as through the list field itself.
BindingTable ArgsBinderTable() {
  return Class<ArgsBinder>("ArgsBinder")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&ArgsBinder::GetArgValue>("GetArgValue")
      .Method<&ArgsBinder::GetArgCount>("GetArgCount")
      .Method<&ArgsBinder::GetObjectArgValue>("GetObjectArgValue")
      .Method<&ArgsBinder::GetObjectArgCount>("GetObjectArgCount")
      .Field<&ArgsBinder::ValueArgs>("ValueArgs")
      .Field<&ArgsBinder::ObjectArgs>("ObjectArgs")
      .Build();
}

BindingTable DestroySelfTable() {
  return Class<DestroySelf>("DestroySelf").Base<engine::Component>().NoCtor().Field<&DestroySelf::delayTime>("delayTime").Build();
}

BindingTable LocationVisibleStateTable() {
  return Class<LocationVisibleState>("LocationVisibleState")
      .Base<engine::Component>()
      .NoCtor()
      .Field<&LocationVisibleState::locationID>("locationID")
      .Field<&LocationVisibleState::lockShow>("lockShow")
      .Field<&LocationVisibleState::lockIcon>("lockIcon")
      .Field<&LocationVisibleState::textMesh>("textMesh")
      .Build();
}

// The collision handlers are bound as methods beside the event fields, so a script can call a
// handler directly as well as work with the event.
BindingTable OnCollisionEventTable() {
  return Class<OnCollisionEvent>("OnCollisionEvent")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&OnCollisionEvent::OnCollisionEnter2D>("OnCollisionEnter2D")
      .Method<&OnCollisionEvent::OnCollisionExit2D>("OnCollisionExit2D")
      .Method<&OnCollisionEvent::OnCollisionStay2D>("OnCollisionStay2D")
      .Field<&OnCollisionEvent::EventCollisionEnter>("EventCollisionEnter")
      .Field<&OnCollisionEvent::EventCollisionExit>("EventCollisionExit")
      .Field<&OnCollisionEvent::EventCollisionStay>("EventCollisionStay")
      .Build();
}

// usedPoints is exposed next to the methods, so a script can reach that state without going
// through SetRandomPoint or RemovePoint.
BindingTable RandomPointTable() {
  return Class<RandomPoint>("RandomPoint")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&RandomPoint::ShufflePoint>("ShufflePoint")
      .Method<&RandomPoint::GetRandomPoint>("GetRandomPoint")
      .Method<&RandomPoint::SetRandomPoint>("SetRandomPoint")
      .Method<&RandomPoint::RemovePoint>("RemovePoint")
      .Method<&RandomPoint::IsUsed>("IsUsed")
      .Method<&RandomPoint::RemoveAllPoints>("RemoveAllPoints")
      .Field<&RandomPoint::usedPoints>("usedPoints")
      .Build();
}

// No member is bound here; the table gives scripts the type's name and its engine::Component base.
BindingTable SeatComponentTable() { return Class<SeatComponent>("SeatComponent").Base<engine::Component>().NoCtor().Build(); }

}  // namespace binding::widgets
