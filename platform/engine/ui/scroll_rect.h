#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle by
// pointer drags, along its horizontal and/or vertical axis.
//
// Bounds are compared in world units (the content's and the viewport's world
// corners); the content moves through its anchored position.
//
// Normalized position, per axis, 0 to 1: horizontal 0 shows the content's
// left edge, 1 its right edge; vertical 0 shows the bottom, 1 the top. When
// the content fits in the viewport along an axis, that axis reads 0 and
// setting it moves nothing. Setting a value places the content exactly; the
// value read back is the same (up to float rounding) while the content stays
// inside its range.
//
// Movement:
//   Unrestricted  the content goes wherever it is dragged;
//   Elastic       past its range a drag moves it less and less (rubber band),
//                 and when released it springs back within `elasticity`
//                 seconds (about);
//   Clamped       it never leaves its range.
// With inertia a released content keeps its drag velocity, slowed by
// `decelerationRate` per second, and stops below 1 unit per second.
//
// The value-changed event fires, with the normalized position, in the first
// late step after the scroll view is enabled and in every later one in which
// the content moved or the viewport or content size changed since the last. A disabled scroll view ignores drags also when
// they are called on it directly (a hand-off component does that).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

class UIRect;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() : Component(StepMask::Late) {}

  Ref<UIRect> content;
  Ref<UIRect> viewport;  // null: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  UIEvent<Vector2> onValueChanged;

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool Dragging() const { return dragging_; }

  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
  float VerticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }
  // Stops the content where it is.
  void StopMovement() { velocity_ = {}; }

  UIRect* ViewRect() const;

  void OnInitializePotentialDrag(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
  // How far the content must move to come back within its range.
  Vector2 OffsetToRange(Vector2 move) const;
  void MoveContentTo(Vector2 anchored);
  bool Usable(const PointerEvent& e) const;
  void ReportIfChanged();

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  bool reported_ = false;
  Vector2 lastPosition_;
  Vector2 lastViewSize_;
  Vector2 lastContentSize_;
};

}  // namespace engine
