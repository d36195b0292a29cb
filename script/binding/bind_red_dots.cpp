// The red-dot manager: counts, badges and the manual-hide handler. The
// script defaults (a count of 1, updating the view, hiding) are the shorter
// forms of each entry.
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/red_dot/red_dot_item.h"
#include "ui/red_dot/red_dot_manager.h"

namespace binding::widgets {

namespace {
using M = RedDotManager;
// Default arguments are not part of a member pointer's type, so binding SetManualHide alone would
// make scripts pass each argument. This wrapper lets the C++ defaults fill in the rest.
void HideOf(M& m, int id) { m.SetManualHide(id); }
// Leaves just the last argument to its default.
void HideWith(M& m, int id, bool hide) { m.SetManualHide(id, hide); }
// Both the count and the last argument come from AddRed's defaults.
void AddOne(M& m, int id) { m.AddRed(id); }
void AddCount(M& m, int id, int count) { m.AddRed(id, count); }
// There is no form with the id alone, since a set needs its count.
void SetCount(M& m, int id, int count) { m.SetRed(id, count); }
}  // namespace

// The short forms and the full member share a script name and differ in argument count: AddRed
// takes one, two or more.
BindingTable RedDotManagerTable() {
  return Class<M>("RedDotManager")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&M::SetRedDotManualHide>("SetRedDotManualHide")
      .Method<&M::AddRedItem>("AddRedItem")
      .Method<&M::RemoveRedItem>("RemoveRedItem")
      .Method<&HideOf>("SetManualHide")
      .Method<&HideWith>("SetManualHide")
      .Method<&M::SetManualHide>("SetManualHide")
      .Method<&M::IsManualHide>("IsManualHide")
      .Method<&AddOne>("AddRed")
      .Method<&AddCount>("AddRed")
      .Method<&M::AddRed>("AddRed")
      .Method<&SetCount>("SetRed")
      .Method<&M::SetRed>("SetRed")
      .Method<&M::RemoveRed>("RemoveRed")
      .Method<&M::ResetRed>("ResetRed")
      .Method<&M::ResetAllRedDotCount>("ResetAllRedDotCount")
      .Method<&M::GetRedInfo>("GetRedInfo")
      .Field<&M::redInfos>("redInfos")
      .Field<&M::redItems>("redItems")
      .Build();
}

}  // namespace binding::widgets
