#pragma once
// A one-line text input field.
//
// The value is what the user typed (UTF-8); the label (`textComponent`) shows
// it, redrawn through the text's setter after every change (UpdateLabel),
// and the placeholder graphic is shown only while the value is empty.
//
// Editing: the field is in its editing state (IsFocused) from the moment it
// is selected (a press on it, or Submit on the selected field) until it is
// deselected, submitted or cancelled. While editing, each frame takes the
// engine input's typed text (inserted at the caret, replacing the selection,
// up to characterLimit characters when that is above 0) and its editing keys:
// Backspace and Delete remove the selection or one character, LeftArrow /
// RightArrow / Home / End move the caret, Return submits (onSubmit, then
// onEndEdit, and editing ends), Escape cancels (onEndEdit, editing ends).
// Losing the selection ends editing with onEndEdit.
//
// Caret and selection by pointer: a press puts the caret at the character
// boundary nearest to the pointer along the label (measured with the label's
// font), a drag extends the selection from there, a double click selects all.
// Positions count characters (code points), from 0 to the value's length.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Component,
                   public IPointerDownHandler,
                   public IPointerClickHandler,
                   public IDragHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ISubmitHandler {
 public:
  InputField() : Component(StepMask::Frame) {}

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  bool interactable = true;
  int characterLimit = 0;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onSubmit;
  UIEvent<std::string> onEndEdit;

  const std::string& GetText() const { return value_; }
  // Sets the value (cut to characterLimit), keeps the caret in range and
  // redraws the label; onValueChanged when it changed.
  void SetText(const std::string& value);

  bool IsFocused() const { return editing_; }
  // Enters or leaves the editing state as a selection would.
  void ActivateInputField();
  void DeactivateInputField();

  int CaretPosition() const { return focus_; }
  void SetCaretPosition(int position);
  int SelectionAnchorPosition() const { return anchor_; }
  int SelectionFocusPosition() const { return focus_; }
  void SelectAll();
  // The selected text ("" without a selection).
  std::string SelectedText() const;

  // Redraws the label from the current value (and the placeholder's shown state).
  virtual void UpdateLabel();
  // The character boundary nearest to a screen point (pressed through `camera`).
  int CharacterIndexAt(Vector2 screen, const class Camera* camera) const;

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void OnEnable() override { UpdateLabel(); }
  void OnDisable() override;
  void OnFrame() override;

 private:
  int Length() const;
  void Insert(const std::string& utf8);
  void DeleteSelectionOr(int direction);
  void EndEdit(bool submitted);
  void ChangeValue(std::string value);

  std::string value_;
  bool editing_ = false;
  int anchor_ = 0;
  int focus_ = 0;
};

}  // namespace engine
