/*
 * Pointer, selection and interactable changes are each stored as a flag, and CurrentSelectionState
 * reduces the flags to one state whenever something has to be shown. The handlers reach
 * DoStateTransition through EvaluateAndTransition, which fades, while OnEnable and OnDisable call
 * it directly for an instant change. A tint is the one transition that takes time: StartTint sets
 * up the fade and OnFrame advances it until it reaches its target.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/frame_time.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

Color ColorBlock::Of(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted: return highlightedColor;
    case SelectionState::Pressed: return pressedColor;
    case SelectionState::Selected: return selectedColor;
    case SelectionState::Disabled: return disabledColor;
    case SelectionState::Normal: break;
  }
  // Normal leaves the switch and lands here, as would a value outside the enumeration.
  return normalColor;
}

const std::string& AnimationTriggers::Of(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted: return highlightedTrigger;
    case SelectionState::Pressed: return pressedTrigger;
    case SelectionState::Selected: return selectedTrigger;
    case SelectionState::Disabled: return disabledTrigger;
    case SelectionState::Normal: break;
  }
  return normalTrigger;
}

// The flag is written before the selection is dropped, so a handler that runs during the
// deselection already sees the control as disabled. Setting the value it already has starts no
// transition.
void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on && EventSystem::Current() && EventSystem::Current()->SelectedObject() == GetSceneObject() &&
      !EventSystem::Current()->AlreadySelecting()) {
    EventSystem::Current()->SetSelectedObject(nullptr);
  }
  EvaluateAndTransition();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

// The order of the tests is the priority: a selected control with the pointer over it reads
// Selected, and Pressed while the button is held.
SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* system = EventSystem::Current();
  if (!system || system->AlreadySelecting()) return;
  system->SetSelectedObject(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable()) {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedObject(GetSceneObject(), &e);
  }
  // Recorded even when not interactable; the Disabled test comes first, so the press shows only if
  // the control becomes interactable while still held.
  isPointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEvent& e) {
  // Releasing another button during a left press must not end that press.
  if (e.button != PointerButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEvent&) {
  isPointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEvent&) {
  isPointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::OnEnable() {
  const EventSystem* system = EventSystem::Current();
  // OnDisable cleared the flag, so it is read again from the event system, which may still hold
  // this object as selected.
  hasSelection_ = system && system->SelectedObject() == GetSceneObject();
  DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
  // Normal is passed outright because CurrentSelectionState would give Disabled for a control that
  // is not interactable.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransition() {
  // While inactive the flags still change but nothing is drawn; OnEnable shows the result later.
  if (!IsActiveAndEnabled()) return;
  DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  switch (transition) {
    case SelectableTransition::ColorTint: StartTint(colors.Of(state) * colors.colorMultiplier, instant); break;
    case SelectableTransition::SpriteSwap: SwapSprite(state); break;
    case SelectableTransition::Animation: PlayTrigger(state); break;
    case SelectableTransition::None: break;
  }
}

void Selectable::StartTint(Color target, bool instant) {
  fadeTo_ = target;
  if (instant || colors.fadeDuration <= 0) {
    fading_ = false;
    tint_ = target;
  } else {
    // Starting from the tint shown now lets a fade interrupted halfway turn to its new target
    // without a jump.
    fadeFrom_ = tint_;
    fadeElapsed_ = 0;
    // A copy, so editing the colours does not alter a running fade; it is above zero here, which
    // OnFrame's division relies on.
    fadeDuration_ = colors.fadeDuration;
    fading_ = true;
  }
  if (Graphic* g = targetGraphic.Get()) g->tint = tint_;
}

void Selectable::OnFrame() {
  if (!fading_) return;
  fadeElapsed_ += FrameTime::UnscaledDeltaTime();
  const float t = fadeElapsed_ / fadeDuration_;
  // With a duration of 0.1 and 0.05 elapsed, t is 0.5, halfway. From 1 on, the target itself is
  // taken, so a long frame cannot overshoot.
  tint_ = t >= 1 ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t);
  fading_ = t < 1;
  if (Graphic* g = targetGraphic.Get()) g->tint = tint_;
}

void Selectable::SwapSprite(SelectionState state) {
  Image* img = image();
  if (!img) return;
  // Going from Highlighted to Pressed must not store the highlighted sprite as the image's own, so
  // it is captured only when no swap is in place.
  if (!swapped_) normalSprite_ = img->sprite;
  std::shared_ptr<Sprite> shown;
  switch (state) {
    case SelectionState::Highlighted: shown = spriteState.highlightedSprite; break;
    case SelectionState::Pressed: shown = spriteState.pressedSprite; break;
    case SelectionState::Selected: shown = spriteState.selectedSprite; break;
    case SelectionState::Disabled: shown = spriteState.disabledSprite; break;
    case SelectionState::Normal: break;
  }
  swapped_ = static_cast<bool>(shown);
  img->sprite = shown ? shown : normalSprite_;
  if (!swapped_) normalSprite_.reset();
}

void Selectable::PlayTrigger(SelectionState state) {
  if (LegacyAnimation* animation = GetSceneObject()->Get<LegacyAnimation>()) {
    const std::string& clip = animationTriggers.Of(state);
    // A state with no matching clip leaves the animation as it is.
    if (!clip.empty() && animation->State(clip)) animation->Play(clip);
  }
}

}  // namespace engine
