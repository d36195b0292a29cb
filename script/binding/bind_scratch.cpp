// The scratch card and the click probe.
#include <vector>

#include "platform/engine/render/texture.h"
#include "platform/engine/ui/event_data.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "ui/click_through.h"
#include "ui/scratch_card_ui.h"

namespace binding::widgets {

namespace {
using S = ScratchCardUI;

// Binds the scratch card and the click probe, mostly through small free functions that stand
// between a script name and a card member. The getters unwrap or copy the card's state, the
// setters assign to one member and call no other card method, and the pointer functions forward
// the event they receive. The grid ratios are copied into a new vector, so a script gets a
// snapshot and must read the property again after further scratching.
std::vector<float> Grid(S& s) {
  const auto g = s.GridErasureRatios();
  return {g.begin(), g.end()};
}
engine::Texture* Background(S& s) { return s.backgroundTexture.Get(); }
void SetBackground(S& s, engine::Texture* t) { s.backgroundTexture = t; }
// The member is a handle; Get() takes out the raw texture pointer, which is the form the matching
// setter accepts.
engine::Texture2D* Cover(S& s) { return s.scratchTexture.Get(); }
void SetCover(S& s, engine::Texture2D* t) { s.scratchTexture = t; }
float Threshold(S& s) { return s.scratchThreshold; }
void SetThreshold(S& s, float v) { s.scratchThreshold = v; }
float Brush(S& s) { return s.brushSize; }
void SetBrush(S& s, float v) { s.brushSize = v; }
float Ratio(S& s) { return s.erasureRatio; }
void SetRatio(S& s, float v) { s.erasureRatio = v; }
void PointerDown(S& s, engine::PointerEvent& e) { s.OnPointerDown(e); }
void Drag(S& s, engine::PointerEvent& e) { s.OnDrag(e); }
}  // namespace

// GridErasureRatios is given a getter alone, while the other properties pair a getter with a
// setter. The script names are the card's own, not those of the helper functions.
BindingTable ScratchCardUITable() {
  return Class<S>("ScratchCardUI")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&PointerDown>("OnPointerDown")
      .Method<&Drag>("OnDrag")
      .Method<&S::ResetScratchCard>("ResetScratchCard")
      .Method<&S::ResetButtonClicked>("ResetButtonClicked")
      .Property<&Grid>("GridErasureRatios")
      .Property<&Background, &SetBackground>("backgroundTexture")
      .Property<&Cover, &SetCover>("scratchTexture")
      .Property<&Threshold, &SetThreshold>("scratchThreshold")
      .Property<&Brush, &SetBrush>("brushSize")
      .Property<&Ratio, &SetRatio>("erasureRatio")
      .Build();
}

BindingTable ClickThroughTable() {
  return Class<ClickThrough>("ClickThrough")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&ClickThrough::GetNextRaycastObj>("GetNextRaycastObj")
      .Field<&ClickThrough::OnCheckEvent>("OnCheckEvent")
      .Build();
}

}  // namespace binding::widgets
