// The scroll view: content and viewport, axes, movement, normalized
// position, velocity and its value-changed event.
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"
#include "script/binding/platform/ui_value_event.h"

namespace binding::platform {

namespace {
using engine::ScrollRect;
using engine::UIRect;
using engine::Vector2;

// Exposes the scroll view to scripts: its content and viewport, its movement settings, its
// position and velocity, and the drag handlers. Settings are read and written straight in the
// component's fields, while position, velocity and dragging go through its methods, so that the
// component can do its own work on them. ScrollTables binds all this, together with a table for
// the event that reports value changes. No state is kept here.
UIRect* Content(ScrollRect& s) { return s.content.Get(); }
// The field is a reference wrapper, which is why the getter calls Get and this one can assign a
// plain pointer. The viewport works the same way.
void SetContent(ScrollRect& s, UIRect* r) { s.content = r; }
UIRect* Viewport(ScrollRect& s) { return s.viewport.Get(); }
void SetViewport(ScrollRect& s, UIRect* r) { s.viewport = r; }
bool Horizontal(ScrollRect& s) { return s.horizontal; }
void SetHorizontal(ScrollRect& s, bool on) { s.horizontal = on; }
bool Vertical(ScrollRect& s) { return s.vertical; }
void SetVertical(ScrollRect& s, bool on) { s.vertical = on; }
int Movement(ScrollRect& s) { return static_cast<int>(s.movementType); }
void SetMovement(ScrollRect& s, int type) {
  // Guards the cast, which would accept any int. Passing 2 selects clamped movement; 3 or -1
  // throws and the view keeps the type it had.
  if (type < 0 || type > 2) throw std::invalid_argument("movementType: expected 0 (unrestricted), 1 (elastic) or 2 (clamped)");
  s.movementType = static_cast<ScrollRect::MovementType>(type);
}
float Elasticity(ScrollRect& s) { return s.elasticity; }
void SetElasticity(ScrollRect& s, float v) { s.elasticity = v; }
bool Inertia(ScrollRect& s) { return s.inertia; }
void SetInertia(ScrollRect& s, bool on) { s.inertia = on; }
float Deceleration(ScrollRect& s) { return s.decelerationRate; }
void SetDeceleration(ScrollRect& s, float v) { s.decelerationRate = v; }
Vector2 Velocity(ScrollRect& s) { return s.Velocity(); }
void SetVelocity(ScrollRect& s, Vector2 v) { s.SetVelocity(v); }
// Handles both axes at once as a vector. The horizontal and vertical pairs below do the same for
// one axis, so a script can move one without first reading the other.
Vector2 Normalized(ScrollRect& s) { return s.NormalizedPosition(); }
void SetNormalized(ScrollRect& s, Vector2 v) { s.SetNormalizedPosition(v); }
float HorizontalNormalized(ScrollRect& s) { return s.HorizontalNormalizedPosition(); }
void SetHorizontalNormalized(ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); }
float VerticalNormalized(ScrollRect& s) { return s.VerticalNormalizedPosition(); }
void SetVerticalNormalized(ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }
void StopMovement(ScrollRect& s) { s.StopMovement(); }
// The three drag handlers are callable from scripts, so a script that receives a pointer event can
// pass it on to the scroll view. The event is taken by reference and reaches the component
// uncopied.
void OnBeginDrag(ScrollRect& s, engine::PointerEvent& e) { s.OnBeginDrag(e); }
void OnDrag(ScrollRect& s, engine::PointerEvent& e) { s.OnDrag(e); }
void OnEndDrag(ScrollRect& s, engine::PointerEvent& e) { s.OnEndDrag(e); }
}  // namespace

std::vector<BindingTable> ScrollTables() {
  std::vector<BindingTable> out;
  // The event type behind onValueChanged needs a table of its own, or a script would receive an
  // event it has no members for. The Vector2 argument must match the one given to ValueEventOf
  // below.
  out.push_back(ValueEventTable<Vector2>("UIEventVector2"));
  // Everything from content to verticalNormalizedPosition has a setter; onValueChanged has a
  // getter alone, so a script works with the view's existing event and cannot replace it.
  out.push_back(Class<ScrollRect>("ScrollRect", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&Content, &SetContent>("content")
                    .Property<&Viewport, &SetViewport>("viewport")
                    .Property<&Horizontal, &SetHorizontal>("horizontal")
                    .Property<&Vertical, &SetVertical>("vertical")
                    .Property<&Movement, &SetMovement>("movementType")
                    .Property<&Elasticity, &SetElasticity>("elasticity")
                    .Property<&Inertia, &SetInertia>("inertia")
                    .Property<&Deceleration, &SetDeceleration>("decelerationRate")
                    .Property<&Velocity, &SetVelocity>("velocity")
                    .Property<&Normalized, &SetNormalized>("normalizedPosition")
                    .Property<&HorizontalNormalized, &SetHorizontalNormalized>("horizontalNormalizedPosition")
                    .Property<&VerticalNormalized, &SetVerticalNormalized>("verticalNormalizedPosition")
                    .Property<&ValueEventOf<ScrollRect, Vector2, &ScrollRect::onValueChanged>>("onValueChanged")
                    .Method<&StopMovement>("StopMovement")
                    .Method<&OnBeginDrag>("OnBeginDrag")
                    .Method<&OnDrag>("OnDrag")
                    .Method<&OnEndDrag>("OnEndDrag")
                    .Build());
  return out;
}

}  // namespace binding::platform
