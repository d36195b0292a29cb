/*
 * Keeps a UTF-8 string and two positions counted in code points, converting to byte offsets only
 * where the string is cut. Typing, deleting and SetText all end in ChangeValue, which applies the
 * limit, clamps the positions, redraws the label and then reports a change. Pointer, selection and
 * submit events start or stop editing and move the positions; OnFrame applies text and keys while
 * editing lasts. focus_ is the moving end of the selection and anchor_ the fixed one, so equal
 * values mean a bare caret.
 */
#include "platform/engine/ui/input_field.h"

#include <algorithm>

#include "platform/engine/input/input.h"
#include "platform/engine/text/font.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {

namespace {
// Byte offsets of each code point boundary of a UTF-8 text (0 .. size).
std::vector<size_t> Boundaries(const std::string& s) {
  std::vector<size_t> out{0};
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, two bytes; 0xE2 >> 4 is 14, three; 0xF0 >> 3
    // is 30, four. Any other byte counts as one character, so the loop always advances.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i = std::min(s.size(), i + n);
    out.push_back(i);
  }
  return out;
}

size_t ByteAt(const std::string& s, int position) {
  const auto b = Boundaries(s);
  return b[static_cast<size_t>(std::clamp(position, 0, static_cast<int>(b.size()) - 1))];
}
}  // namespace

// There is one boundary more than characters; an empty value has the single boundary 0 and length
// 0.
int InputField::Length() const { return static_cast<int>(Boundaries(value_).size()) - 1; }

void InputField::ChangeValue(std::string value) {
  if (characterLimit > 0) {
    const auto b = Boundaries(value);
    // Cuts on a character boundary: with a limit of 2, "aéb" has boundaries 0, 1, 3, 4 and keeps 3
    // bytes, so é stays whole.
    if (static_cast<int>(b.size()) - 1 > characterLimit) value.resize(b[static_cast<size_t>(characterLimit)]);
  }
  const bool changed = value != value_;
  value_ = std::move(value);
  anchor_ = std::clamp(anchor_, 0, Length());
  focus_ = std::clamp(focus_, 0, Length());
  UpdateLabel();
  // Comes last, so a listener finds the new value, positions in range and a redrawn label. A value
  // that the limit cuts back to the old one reports nothing.
  if (changed) onValueChanged.Invoke(value_);
}

void InputField::SetText(const std::string& value) { ChangeValue(value); }

void InputField::UpdateLabel() {
  if (Text* label = textComponent.Get()) label->SetText(value_);  // through the text's own setter
  if (Graphic* p = placeholder.Get()) p->SetEnabled(value_.empty());
}

void InputField::SetCaretPosition(int position) { anchor_ = focus_ = std::clamp(position, 0, Length()); }

void InputField::SelectAll() {
  anchor_ = 0;
  focus_ = Length();
}

std::string InputField::SelectedText() const {
  const int lo = std::min(anchor_, focus_), hi = std::max(anchor_, focus_);
  const size_t a = ByteAt(value_, lo), b = ByteAt(value_, hi);
  return value_.substr(a, b - a);
}

void InputField::ActivateInputField() {
  // A repeated call while editing returns here, before the caret could jump to the end.
  if (editing_ || !interactable || !IsActiveAndEnabled()) return;
  editing_ = true;
  focus_ = anchor_ = Length();
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  EndEdit(false);
}

void InputField::EndEdit(bool submitted) {
  // Cleared before the callbacks: a listener that deselects or disables the field comes back
  // through DeactivateInputField or OnDisable, which then do not report a second end.
  editing_ = false;
  anchor_ = focus_;
  if (submitted) onSubmit.Invoke(value_);
  onEndEdit.Invoke(value_);
}

int InputField::CharacterIndexAt(Vector2 screen, const Camera* camera) const {
  Text* label = textComponent.Get();
  UIRect* rect = label ? label->Rect() : UIRect::Of(GetSceneObject());
  Vector2 local;
  // Without a usable rectangle or point the caret end stays where it is.
  if (!rect || !RectUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, &local)) return focus_;
  const float x = local.x - rect->GetRect().x;  // from the label's left edge
  const std::shared_ptr<Font>& font = label && label->font ? label->font : Font::Default();
  const int size = label ? label->fontSize : Font::kDefaultSize;
  const auto b = Boundaries(value_);
  int best = 0;
  float bestDistance = x < 0 ? -x : x;
  for (size_t i = 1; i < b.size(); ++i) {
    const float w = font ? font->MeasureWidth(std::string_view(value_).substr(0, b[i]), size) : 0;
    const float d = w > x ? w - x : x - w;
    // The strict comparison gives ties to the left boundary: with boundaries at 0, 10 and 20, x =
    // 14 picks 1 (distance 4), and x = 15 also stays at 1. Without a font every width is 0 and the
    // result is 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void InputField::OnPointerDown(PointerEvent& e) {
  if (!interactable || e.button != PointerButton::Left) return;
  if (EventSystem* es = EventSystem::Current(); es && es->SelectedObject() != GetSceneObject()) {
    es->SetSelectedObject(GetSceneObject(), &e);
  }
  // Selecting normally activates through OnSelect already. This call covers a missing event system
  // and a field that is still selected after Return ended its editing. The caret is placed
  // afterwards, since activation moves it to the end.
  ActivateInputField();
  if (editing_) SetCaretPosition(CharacterIndexAt(e.position, e.PressEventCamera()));
}

// The press's click count is known once the click completes.
void InputField::OnPointerClick(PointerEvent& e) {
  if (editing_ && e.button == PointerButton::Left && e.clickCount >= 2) SelectAll();
}

void InputField::OnDrag(PointerEvent& e) {
  if (!editing_ || e.button != PointerButton::Left) return;
  // Only focus_ moves; anchor_ stays where the press put it, and a drag to the left leaves focus_
  // below it.
  focus_ = CharacterIndexAt(e.position, e.PressEventCamera());
}

void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

// Submit on a field that is not editing starts editing; while editing the
// Return key is read in the frame step.
void InputField::OnSubmit(BaseEventData&) {
  if (!editing_) ActivateInputField();
}

void InputField::OnDisable() {
  if (editing_) EndEdit(false);
}

void InputField::Insert(const std::string& utf8) {
  const int lo = std::min(anchor_, focus_), hi = std::max(anchor_, focus_);
  const size_t a = ByteAt(value_, lo), b = ByteAt(value_, hi);
  std::string next = value_.substr(0, a) + utf8 + value_.substr(b);
  const int inserted = static_cast<int>(Boundaries(utf8).size()) - 1;
  // Set before ChangeValue, whose clamp then pulls the caret back if the limit cuts the text.
  // Replacing "b" in "abc" with "xy" gives lo 1, inserted 2 and caret 3 in "axyc".
  anchor_ = focus_ = lo + inserted;
  ChangeValue(std::move(next));
}

void InputField::DeleteSelectionOr(int direction) {
  int lo = std::min(anchor_, focus_), hi = std::max(anchor_, focus_);
  // With a bare caret at 2, Backspace takes the range 1 to 2 and Delete 2 to 3. At either end of
  // the text the range stays empty, and nothing changes.
  if (lo == hi) {
    if (direction < 0) lo = std::max(0, lo - 1);
    else hi = std::min(Length(), hi + 1);
  }
  if (lo == hi) return;
  const size_t a = ByteAt(value_, lo), b = ByteAt(value_, hi);
  anchor_ = focus_ = lo;
  ChangeValue(value_.substr(0, a) + value_.substr(b));
}

void InputField::OnFrame() {
  if (!editing_) return;
  // Typed text goes in before the keys are read, so a Return in the same frame submits it too.
  if (!Input::InputString().empty()) Insert(Input::InputString());
  if (Input::GetKeyDown("Backspace")) DeleteSelectionOr(-1);
  if (Input::GetKeyDown("Delete")) DeleteSelectionOr(1);
  if (Input::GetKeyDown("LeftArrow")) SetCaretPosition(focus_ - 1);
  if (Input::GetKeyDown("RightArrow")) SetCaretPosition(focus_ + 1);
  if (Input::GetKeyDown("Home")) SetCaretPosition(0);
  if (Input::GetKeyDown("End")) SetCaretPosition(Length());
  if (Input::GetKeyDown("Return")) EndEdit(true);
  else if (Input::GetKeyDown("Escape")) EndEdit(false);
}

}  // namespace engine
