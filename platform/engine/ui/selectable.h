#pragma once
// A selectable: the base of the UI's pressable controls. It follows the
// pointer and the event system's selection, and shows its state through its
// transition on its target graphic.
//
// Current state, first that holds: disabled (not interactable), pressed
// (the primary button is down on it), selected (it is the event system's
// selected object), highlighted (the pointer is over it), normal.
//
// Transitions:
//   none          nothing is shown
//   colour tint   the target graphic's tint fades to the state's colour times
//                 the colour multiplier, over fadeDuration seconds of unscaled
//                 time (0.1 by default; 0 or less, or an instant change, sets it
//                 at once); the fade is stepped in the per-frame step
//   sprite swap   the target image shows the state's sprite (the image's own
//                 sprite for normal, or when the state has none)
//   animation     the state's trigger name is played as a clip of the
//                 object's legacy animation, when it has one
//
// Interactable: the control's own flag (there is no group flag in this UI).
// Pointer down with the primary button selects the object in the current
// event system. Enabling shows the current state at once; disabling clears
// the pointer and selection flags and shows normal at once. Navigation
// between controls is not offered (a move event does nothing).
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/ui_assets.h"

namespace engine {

class Graphic;
class Image;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  Color Of(SelectionState state) const;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";

  const std::string& Of(SelectionState state) const;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  Selectable() : Component(StepMask::Frame) {}

  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  Ref<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  // A change shows the new state (faded).
  void SetInteractable(bool on);
  virtual bool IsInteractable() const { return interactable_; }
  // The target graphic as an image; null when it is none or another graphic.
  Image* image() const;

  SelectionState CurrentSelectionState() const;
  bool IsHighlighted() const { return isPointerInside_; }
  bool IsPressed() const { return IsActiveAndEnabled() && isPointerDown_; }
  // The tint the colour transition shows now, and whether it is still fading.
  Color CurrentTint() const { return tint_; }
  bool IsFading() const { return fading_; }

  // Makes the object the current event system's selected object (nothing
  // without one, or while a selection is being made).
  virtual void Select();

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerEnter(PointerEvent& e) override;
  void OnPointerExit(PointerEvent& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnMove(BaseEventData&) override {}

  // Shows a state through the transition.
  virtual void DoStateTransition(SelectionState state, bool instant);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  // Shows the current state, faded.
  void EvaluateAndTransition();

 private:
  void StartTint(Color target, bool instant);
  void SwapSprite(SelectionState state);
  void PlayTrigger(SelectionState state);

  bool interactable_ = true;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

  Color tint_ = Color::White();
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  bool fading_ = false;
  std::shared_ptr<Sprite> normalSprite_;  // the image's own sprite, kept while swapped
  bool swapped_ = false;
};

}  // namespace engine
