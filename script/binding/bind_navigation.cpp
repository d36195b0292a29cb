// Navigation movement: the walking component, its clips and facings.
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/nav/nav_agent_2d.h"
#include "scene/nav/nav_component.h"
#include "scene/sorting/walk_region_detector.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"

namespace binding::widgets {

namespace {
using N = NavComponent;
}  // namespace

// Binds the members directly, with no wrappers between, so a changed signature in NavComponent
// changes what scripts must pass. The names in quotes are the script side of the contract:
// NavToPositon has to keep its spelling for existing calls to work.
BindingTable NavComponentTable() {
  // The three Static entries are called on the class and need no walking component; the methods
  // and the cb fields belong to one instance.
  return Class<N>("NavComponent")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&N::Init>("Init")
      .Method<&N::BreakNav>("BreakNav")
      .Method<&N::StopNav>("StopNav")
      .Method<&N::SetAnimation>("SetAnimation")
      .Method<&N::SetDir>("SetDir")
      .Method<&N::GetDir>("GetDir")
      .Method<&N::PlayAnimAndSetDir>("PlayAnimAndSetDir")
      .Method<&N::PlayAnimation>("PlayAnimation")
      .Method<&N::NavToPositon>("NavToPositon")
      .Method<&N::SetDirScaleX>("SetDirScaleX")
      .Method<&N::UpdateMoveAnimDir>("UpdateMoveAnimDir")
      .Static<&N::IsZero>("IsZero")
      .Static<&N::IsVectorEquals>("IsVectorEquals")
      .Static<&N::FastGetDirection>("FastGetDirection")
      .Field<&N::cbArrived>("cbArrived")
      .Field<&N::cbPlayAniEnd>("cbPlayAniEnd")
      .Field<&N::cbOnForwardChange>("cbOnForwardChange")
      .Field<&N::moveSpeed>("moveSpeed")
      .Build();
}

}  // namespace binding::widgets
