// The guide's simulated mouse and the outside-press check.
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/guide/mouse_simulator.h"
#include "ui/guide/not_click_check.h"

namespace binding::widgets {

namespace {
// Takes the simulator as its first parameter so a free function can be registered under a member's
// name; the parameters after it are what a script passes. Both delegates go on unchanged.
void SendClickEvent(MouseSimulator& m, float x, float y, DelegateClickCheck valid, DelegatePenetrateCheck penetrate) {
  m.SendClickEvent(x, y, valid, penetrate);
}
// The answer is handed straight back, so a script decides itself what to do about a press outside.
bool IsPointerOverGameObject(NotClickCheck& c, engine::Vector2 at) { return c.IsPointerOverGameObject(at); }
}  // namespace

BindingTable MouseSimulatorTable() {
  return Class<MouseSimulator>("MouseSimulator")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&SendClickEvent>("SendClickEvent")
      .Build();
}

// The check is a method because it needs a position, while IncludeGos and jsNotClicked are bound
// straight to the component's own fields.
BindingTable NotClickCheckTable() {
  return Class<NotClickCheck>("NotClickCheck")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&IsPointerOverGameObject>("IsPointerOverGameObject")
      .Field<&NotClickCheck::IncludeGos>("IncludeGos")
      .Field<&NotClickCheck::jsNotClicked>("jsNotClicked")
      .Build();
}

}  // namespace binding::widgets
