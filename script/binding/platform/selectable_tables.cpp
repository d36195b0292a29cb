// Selectables and buttons: the state a script reads (interactable, the
// current state, the transition, the target graphic) and the button's click
// event.
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"
#include "script/binding/platform/ui_event_ref.h"

namespace binding::platform {
namespace {

using engine::Button;
using engine::Selectable;

// A free function taking the component first, so its address can be a template argument of
// Property or Method below. The interactable property uses this getter with the setter under it,
// while IsInteractable is a separate engine query bound as a method.
bool Interactable(Selectable& s) { return s.Interactable(); }
void SetInteractable(Selectable& s, bool on) { s.SetInteractable(on); }
bool IsInteractable(Selectable& s) { return s.IsInteractable(); }
// Numbered: 0 normal, 1 highlighted, 2 pressed, 3 selected, 4 disabled.
int CurrentState(Selectable& s) { return static_cast<int>(s.CurrentSelectionState()); }
// Numbered: 0 none, 1 colour tint, 2 sprite swap, 3 animation.
int TransitionOf(Selectable& s) { return static_cast<int>(s.transition); }
// The range check comes before the cast, so a rejected number leaves the old transition in place:
// 3 is stored as the animation mode, while 4 and -1 throw std::out_of_range.
void SetTransition(Selectable& s, int t) {
  if (t < 0 || t > 3) throw std::out_of_range("a transition is 0 to 3");
  s.transition = static_cast<engine::SelectableTransition>(t);
}
// The graphic is held through an engine::Ref, so the script gets a plain pointer fetched at the
// moment of the read.
engine::Graphic* TargetGraphic(Selectable& s) { return s.targetGraphic.Get(); }
void SetTargetGraphic(Selectable& s, engine::Graphic* g) { s.targetGraphic = engine::Ref<engine::Graphic>(g); }
engine::Image* ImageOf(Selectable& s) { return s.image(); }
float FadeDuration(Selectable& s) { return s.colors.fadeDuration; }
// Changes this one field of the colour block in place; the block's other values stay as they were.
void SetFadeDuration(Selectable& s, float seconds) { s.colors.fadeDuration = seconds; }
bool IsHighlighted(Selectable& s) { return s.IsHighlighted(); }
bool IsPressed(Selectable& s) { return s.IsPressed(); }
void Select(Selectable& s) { s.Select(); }

}  // namespace

std::vector<BindingTable> SelectableTables() {
  std::vector<BindingTable> out;
  // An entry with one function has a getter and no setter, so image and currentSelectionState are
  // read-only to scripts.
  out.push_back(Class<Selectable>("Selectable", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&Interactable, &SetInteractable>("interactable")
                    .Property<&TransitionOf, &SetTransition>("transition")
                    .Property<&TargetGraphic, &SetTargetGraphic>("targetGraphic")
                    .Property<&ImageOf>("image")
                    .Property<&FadeDuration, &SetFadeDuration>("fadeDuration")
                    .Property<&CurrentState>("currentSelectionState")
                    .Method<&IsInteractable>("IsInteractable")
                    .Method<&IsHighlighted>("IsHighlighted")
                    .Method<&IsPressed>("IsPressed")
                    .Method<&Select>("Select")
                    .Build());
  // Reading onClick makes a new UIEventRef on the same event, so two reads give two handles but
  // one listener list. Assigning copies listeners through SetEventOf: another button's event
  // replaces this one's, null clears it, and the button's own event changes nothing.
  out.push_back(Class<Button>("Button", true)
                    .Base<Selectable>()
                    .NoCtor()
                    .Property<&EventOf<Button, Button, &Button::onClick>, &SetEventOf<Button, Button, &Button::onClick>>(
                        "onClick")
                    .Build());
  return out;
}

}  // namespace binding::platform
