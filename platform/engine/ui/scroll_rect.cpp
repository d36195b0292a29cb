/*
 * Scrolls by changing the content's anchored position: drags set it from the pointer's travel, and
 * between drags the late frame step springs, coasts or clamps it. OffsetToRange tells both how far
 * a position lies outside the range. Dragging builds up `velocity_`, which inertia then uses up.
 * `lastPosition_` serves the velocity estimate as well as the change report, so the estimate must
 * come before ReportIfChanged overwrites it.
 */
#include "platform/engine/ui/scroll_rect.h"

#include <cmath>

#include "platform/engine/frame_time.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The rubber band: an overshoot of `over` past the range, for a viewport of
// `viewSize`, shows as less than both.
float RubberDelta(float over, float viewSize) {
  // A view without size shows no overshoot, and the division below needs a size above zero.
  if (viewSize <= 0) return 0;
  // An overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The result has
  // the sign of `over`.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target`, settling in about `time` seconds.
float SpringTo(float current, float target, float& speed, float time, float dt) {
  // The floor keeps omega finite when the time is zero or negative.
  time = std::max(0.0001f, time);
  const float omega = 2 / time;
  const float x = omega * dt;
  // The polynomial approximates e^x, so this is close to e^-x without a call to exp.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Both sides agree when the step has passed the target: from 0 toward 10, a result of 10.4
  // becomes 10. The speed is zeroed so that the next step doesn't push past it again.
  if ((target - current > 0) == (out > target)) {  // no overshoot past the target
    out = target;
    speed = 0;
  }
  return out;
}
}  // namespace

UIRect* ScrollRect::ViewRect() const {
  if (UIRect* v = viewport.Get()) return v;
  return UIRect::Of(GetSceneObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  UIRect* v = ViewRect();
  if (!v) return {};
  auto c = v->WorldCorners();
  // Corners 0 and 2 serve as minimum and maximum. Both bounds are in world space, so view and
  // content compare directly even under different parents.
  return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  UIRect* c = content.Get();
  if (!c) return ViewBounds();
  auto k = c->WorldCorners();
  return {{k[0].x, k[0].y}, {k[2].x, k[2].y}};
}

float ScrollRect::NormalizedOn(int axis) const {
  const Bounds view = ViewBounds();
  const Bounds cont = ContentBounds();
  const float spare = On(cont.Size(), axis) - On(view.Size(), axis);
  // Content no larger than the view has nothing to scroll and reports 0, which also avoids
  // dividing by zero.
  if (spare <= 0) return 0;
  // View 0..100 and content -50..250 leave 200 spare, so the value is (0 + 50) / 200 = 0.25.
  return (On(view.min, axis) - On(cont.min, axis)) / spare;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
  UIRect* c = content.Get();
  if (!c) return;
  const Bounds view = ViewBounds();
  const Bounds cont = ContentBounds();
  const float spare = On(cont.Size(), axis) - On(view.Size(), axis);
  if (spare <= 0) return;
  // The inverse of NormalizedOn: with view 0..100, 200 spare and a value of 0.25, the content's
  // minimum should be at -50.
  const float wantedMin = On(view.min, axis) - value * spare;
  Vector2 p = c->AnchoredPosition();
  At(p, axis) += wantedMin - On(cont.min, axis);
  c->SetAnchoredPosition(p);
  // Otherwise leftover inertia would carry the content away from the position just set.
  At(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedOn(0, v.x);
  SetNormalizedOn(1, v.y);
}

// Returns what must be added to bring the content back into range after a trial `move`; the
// content itself stays put. View 0..100 and content 20..320 give -20 on that axis.
Vector2 ScrollRect::OffsetToRange(Vector2 move) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds view = ViewBounds();
  Bounds cont = ContentBounds();
  cont.min += move;
  cont.max += move;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float lo = On(cont.min, axis), hi = On(cont.max, axis);
    const float vlo = On(view.min, axis), vhi = On(view.max, axis);
    // A content that fits keeps its start edge (left, top) on the view's.
    if (hi - lo <= vhi - vlo) {
      At(offset, axis) = axis == 0 ? vlo - lo : vhi - hi;
      continue;
    }
    if (lo > vlo) At(offset, axis) = vlo - lo;
    else if (hi < vhi) At(offset, axis) = vhi - hi;
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  UIRect* c = content.Get();
  if (!c) return;
  Vector2 p = c->AnchoredPosition();
  // An axis that is switched off keeps its present position, whatever the caller asks for.
  if (horizontal) p.x = anchored.x;
  if (vertical) p.y = anchored.y;
  if (p == c->AnchoredPosition()) return;
  c->SetAnchoredPosition(p);
}

bool ScrollRect::Usable(const PointerEvent& e) const {
  return IsActiveAndEnabled() && content.Get() && e.button == PointerButton::Left;
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent& e) {
  if (!Usable(e)) return;
  // Pressing the view stops content that is still coasting, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEvent& e) {
  if (!Usable(e)) return;
  Vector2 local;
  if (!RectUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.PressEventCamera(), &local)) return;
  pointerStart_ = local;
  contentStart_ = content->AnchoredPosition();
  // Set only once both start points are known, so OnDrag never measures from an old start.
  dragging_ = true;
}

// The content follows the pointer's travel since the drag began, so a step
// handed to the view twice (by the input module and by a hand-off) moves it once.
void ScrollRect::OnDrag(PointerEvent& e) {
  if (!dragging_ || !Usable(e)) return;
  Vector2 local;
  if (!RectUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.PressEventCamera(), &local)) return;
  Vector2 target = contentStart_ + (local - pointerStart_);
  // OffsetToRange expects a move from the current position, while the target is built from the
  // drag's start, hence the subtraction.
  const Vector2 offset = OffsetToRange(target - content->AnchoredPosition());
  if (movementType == MovementType::Clamped) {
    target += offset;
  } else if (movementType == MovementType::Elastic) {
    // The part past the range shows as its rubber-band length.
    const Vector2 view = ViewBounds().Size();
    // With a target 100 past the edge and a view of 100, the offset is -100 and the band about
    // -35.5, so the target moves by -64.5 and ends 35.5 past the edge.
    if (offset.x != 0) target.x += offset.x - RubberDelta(offset.x, view.x);
    if (offset.y != 0) target.y += offset.y - RubberDelta(offset.y, view.y);
  }
  MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEvent& e) {
  // Usable is not asked here, so a drag can end while the view is disabled.
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

// Makes the next late frame report even without a change, and skips one velocity sample that would
// use an old `lastPosition_`.
void ScrollRect::OnEnable() { reported_ = false; }

// A drag under way goes on when the view is enabled again (a hand-off
// switches nested views on and off during one drag).
void ScrollRect::OnDisable() { velocity_ = {}; }

void ScrollRect::OnLateFrame() {
  UIRect* c = content.Get();
  if (!c) return;
  // Unscaled time keeps the motion independent of the game's time scale.
  const float dt = FrameTime::UnscaledDeltaTime();
  Vector2 position = c->AnchoredPosition();
  if (!dragging_ && dt > 0) {
    const Vector2 offset = OffsetToRange({});
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) continue;
      float& v = At(velocity_, axis);
      float& p = At(position, axis);
      const float off = On(offset, axis);
      // Decided per axis: one can spring back to its edge while the other coasts.
      if (movementType == MovementType::Elastic && off != 0) {
        p = SpringTo(p, p + off, v, elasticity, dt);
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of the frame rate: at a rate of 0.25, two
        // steps of 0.5 s each halve the speed, the same as one step of 1 s.
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Measured for the position about to be set, so coasting can't show the content outside the
      // range for a frame.
      const Vector2 off = OffsetToRange(position - c->AnchoredPosition());
      position += off;
    }
    MoveContentTo(position);
  }
  if (dragging_ && inertia && dt > 0 && reported_) {
    const Vector2 fresh = (c->AnchoredPosition() - lastPosition_) / dt;
    // Blending evens out uneven pointer steps: at dt 0.02 the velocity goes a fifth of the way to
    // the new sample.
    velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
  }
  ReportIfChanged();
}

void ScrollRect::ReportIfChanged() {
  // Content must be set; OnLateFrame has tested that before the call.
  UIRect* c = content.Get();
  const Vector2 position = c->AnchoredPosition();
  const Vector2 viewSize = ViewBounds().Size();
  const Vector2 contentSize = ContentBounds().Size();
  const bool changed =
      !reported_ || !(position == lastPosition_) || !(viewSize == lastViewSize_) || !(contentSize == lastContentSize_);
  // Stored before the listeners run, so if one of them moves the content, the next late frame sees
  // a change and reports it.
  lastPosition_ = position;
  lastViewSize_ = viewSize;
  lastContentSize_ = contentSize;
  reported_ = true;
  if (changed) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
