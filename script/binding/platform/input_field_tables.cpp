// The input field: value, editing state, caret and selection, label redraw,
// and its value-changed, submit and end-of-edit events.
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"
#include "script/binding/platform/ui_value_event.h"

namespace binding::platform {

namespace {
using engine::InputField;

// Gives scripts access to the engine's input field, which they can reach but not construct. Thin
// functions forward each read, write and command to the field, and InputFieldTables binds them
// under their script names. The three events carry a string, so the table for the string event
// class is returned along with the field's own. No state is kept here: each call goes straight to
// the field it is given.
std::string TextOf(InputField& f) { return f.GetText(); }
// Goes through the field's setter, unlike the settings below that are assigned directly.
void SetTextOf(InputField& f, std::string v) { f.SetText(v); }
// The field keeps its label in a reference object: Get() unwraps it for the script, and the
// assignment in SetLabel wraps the new pointer. The placeholder works the same way.
engine::Text* Label(InputField& f) { return f.textComponent.Get(); }
void SetLabel(InputField& f, engine::Text* t) { f.textComponent = t; }
engine::Graphic* Placeholder(InputField& f) { return f.placeholder.Get(); }
void SetPlaceholder(InputField& f, engine::Graphic* g) { f.placeholder = g; }
bool Interactable(InputField& f) { return f.interactable; }
void SetInteractable(InputField& f, bool on) { f.interactable = on; }
int Limit(InputField& f) { return f.characterLimit; }
// The number is stored as given, with no range check, and the text already in the field is not
// touched at this point.
void SetLimit(InputField& f, int n) { f.characterLimit = n; }
bool Focused(InputField& f) { return f.IsFocused(); }
int Caret(InputField& f) { return f.CaretPosition(); }
// The position is handed on unclamped; any limit to the text's length is up to the field.
void SetCaret(InputField& f, int p) { f.SetCaretPosition(p); }
// Anchor and focus are the two ends of the selection, and nothing here sorts them. Code that wants
// a range should take the smaller as its start.
int Anchor(InputField& f) { return f.SelectionAnchorPosition(); }
int Focus(InputField& f) { return f.SelectionFocusPosition(); }
void Activate(InputField& f) { f.ActivateInputField(); }
void Deactivate(InputField& f) { f.DeactivateInputField(); }
void SelectAll(InputField& f) { f.SelectAll(); }
void ForceLabelUpdate(InputField& f) { f.UpdateLabel(); }
}  // namespace

std::vector<BindingTable> InputFieldTables() {
  std::vector<BindingTable> out;
  // This describes the event object that the onValueChanged, onSubmit and onEndEdit properties
  // below hand to scripts.
  out.push_back(ValueEventTable<std::string>("UIEventString"));
  out.push_back(Class<InputField>("InputField", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&TextOf, &SetTextOf>("text")
                    .Property<&Label, &SetLabel>("textComponent")
                    .Property<&Placeholder, &SetPlaceholder>("placeholder")
                    .Property<&Interactable, &SetInteractable>("interactable")
                    .Property<&Limit, &SetLimit>("characterLimit")
                    .Property<&Focused>("isFocused")
                    .Property<&Caret, &SetCaret>("caretPosition")
                    .Property<&Anchor>("selectionAnchorPosition")
                    .Property<&Focus>("selectionFocusPosition")
                    .Property<&ValueEventOf<InputField, std::string, &InputField::onValueChanged>>("onValueChanged")
                    .Property<&ValueEventOf<InputField, std::string, &InputField::onSubmit>>("onSubmit")
                    .Property<&ValueEventOf<InputField, std::string, &InputField::onEndEdit>>("onEndEdit")
                    .Method<&Activate>("ActivateInputField")
                    .Method<&Deactivate>("DeactivateInputField")
                    .Method<&SelectAll>("SelectAll")
                    .Method<&ForceLabelUpdate>("ForceLabelUpdate")
                    .Build());
  return out;
}

}  // namespace binding::platform
