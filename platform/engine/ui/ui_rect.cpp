/*
 * Lays out UI rectangles from their parent's area, anchors, pivot and size delta, and converts
 * between the stored local position and the anchored position read back from it. Sizes are worked
 * out on demand by climbing through ParentArea and GetRect until a root canvas or a parent that is
 * no UI rectangle ends the climb. The anchor, pivot and size setters go through KeepingAnchored,
 * which records anchored positions, applies the change and writes matching local positions back.
 * CopyPlacementFrom assigns the fields directly instead.
 */
#include "platform/engine/ui/ui_rect.h"

#include "platform/engine/render/screen.h"
#include "platform/engine/ui/canvas.h"

namespace engine {
namespace {

// Each UI rectangle before its children; a child without one ends its branch.
void Collect(UIRect* rect, std::vector<UIRect::Anchored>& out) {
  rect->GetSceneObject()->WalkSubtree([&](SceneObject* o) {
    UIRect* r = UIRect::Of(o);
    if (!r) return SceneObject::WalkStep::SkipChildren;
    out.push_back({r, r->AnchoredPosition()});
    return SceneObject::WalkStep::Continue;
  });
}

}  // namespace

UIRect* UIRect::Of(const SceneObject* object) {
  return object ? dynamic_cast<UIRect*>(object->Transform()) : nullptr;
}

UIRect* UIRect::Of(const Transform* transform) {
  return dynamic_cast<UIRect*>(const_cast<Transform*>(transform));
}

UIRect* UIRect::ParentRect() const { return Of(Parent()); }

bool UIRect::IsRootCanvas() const {
  const SceneObject* o = GetSceneObject();
  // A canvas nested under another UI rectangle is not a root, so its anchors and size delta count
  // like those of other elements.
  return o && o->Get<Canvas>() != nullptr && !ParentRect();
}

Rect UIRect::ParentArea() const {
  if (UIRect* parent = ParentRect()) return parent->GetRect();
  if (IsRootCanvas()) {
    const Vector2 s = Screen::Size();
    return {0, 0, s.x, s.y};
  }
  // With an empty area the anchors contribute nothing, so the element's size is just its size
  // delta.
  return {};
}

Rect UIRect::GetRect() const {
  Vector2 size;
  if (IsRootCanvas()) {
    size = Screen::Size();
  } else {
    const Rect area = ParentArea();
    // The anchors give a share of the area and the size delta adds to it: in an area 800 wide,
    // anchors 0.25 to 0.75 span 400, and a delta of -20 makes the width 380. Equal anchors span 0.
    const Vector2 span = Vector2(area.width * (anchorMax_.x - anchorMin_.x), area.height * (anchorMax_.y - anchorMin_.y));
    size = span + sizeDelta_;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 UIRect::AnchorPoint() const {
  if (IsRootCanvas()) return {};
  const Rect area = ParentArea();
  // The area's own x and y matter because a parent rectangle is measured from its pivot: a parent
  // 200 wide with pivot 0.5 starts at -100, so anchor 0.5 lands at 0.
  const Vector2 lo(area.x + anchorMin_.x * area.width, area.y + anchorMin_.y * area.height);
  const Vector2 hi(area.x + anchorMax_.x * area.width, area.y + anchorMax_.y * area.height);
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Vector2 UIRect::AnchoredPosition() const { return LocalPosition().XY() - AnchorPoint(); }

void UIRect::SetLocalXY(Vector2 p) {
  const Vector3 local = LocalPosition();
  SetLocalPosition({p.x, p.y, local.z});
}

void UIRect::SetAnchoredPosition(Vector2 v) { SetLocalXY(AnchorPoint() + v); }

std::vector<UIRect::Anchored> UIRect::SnapshotAnchored() {
  std::vector<Anchored> out;
  Collect(this, out);
  return out;
}

void UIRect::RestoreAnchored(const std::vector<Anchored>& snapshot) {
  // Parents come before their children, and a rectangle's size never depends
  // on positions, so one pass in order puts everything back.
  for (const auto& a : snapshot) {
    // Entries whose rectangle can no longer be reached are skipped.
    if (UIRect* r = a.rect.Get()) r->SetAnchoredPosition(a.position);
  }
}

template <class F>
void UIRect::KeepingAnchored(F&& change) {
  // The snapshot has to come before the change, because anchored positions are computed from the
  // current anchors and pivot. The canvas refresh comes last, since the restore also writes the
  // local position of a root canvas.
  auto snapshot = SnapshotAnchored();
  change();
  RestoreAnchored(snapshot);
  RefreshCanvasPlacement();
}

void UIRect::SetAnchorMin(Vector2 v) {
  KeepingAnchored([&] { anchorMin_ = v; });
}
void UIRect::SetAnchorMax(Vector2 v) {
  KeepingAnchored([&] { anchorMax_ = v; });
}
void UIRect::SetAnchors(Vector2 min, Vector2 max) {
  KeepingAnchored([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void UIRect::SetPivot(Vector2 v) {
  KeepingAnchored([&] { pivot_ = v; });
}
void UIRect::SetSizeDelta(Vector2 v) {
  KeepingAnchored([&] { sizeDelta_ = v; });
}

void UIRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect area = ParentArea();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Solves the size formula for the delta: with an area 800 wide and anchors 0 to 1, a size of
    // 300 needs a delta of -500. The other axis keeps its delta.
    delta.x = size - area.width * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - area.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

std::array<Vector3, 4> UIRect::WorldCorners() const {
  const Rect r = GetRect();
  return {TransformPoint({r.XMin(), r.YMin(), 0}), TransformPoint({r.XMin(), r.YMax(), 0}),
          TransformPoint({r.XMax(), r.YMax(), 0}), TransformPoint({r.XMax(), r.YMin(), 0})};
}

void UIRect::PlaceLowerLeftAt(Vector2 corner) {
  const Vector2 size = Size();
  // The lower-left corner lies pivot * size below and left of the local origin, so that offset is
  // added back. For corner (10, 20), size 100 x 40 and pivot 0.5 the position becomes (60, 40).
  SetLocalXY({corner.x + pivot_.x * size.x, corner.y + pivot_.y * size.y});
}

void UIRect::RefreshCanvasPlacement() {
  if (!IsRootCanvas()) return;
  const Canvas* canvas = GetSceneObject()->Get<Canvas>();
  if (canvas->renderMode != CanvasMode::Overlay) return;
  const Vector2 s = Screen::Size();
  // Puts the lower-left corner at the origin: on a screen 800 wide with pivot 0.5, x is 400 and
  // the rectangle starts at 400 - 400 = 0.
  SetLocalPosition({s.x * pivot_.x, s.y * pivot_.y, 0});
}

void UIRect::CopyPlacementFrom(const Transform& other) {
  Transform::CopyPlacementFrom(other);
  if (const auto* rect = dynamic_cast<const UIRect*>(&other)) {
    anchorMin_ = rect->anchorMin_;
    anchorMax_ = rect->anchorMax_;
    pivot_ = rect->pivot_;
    sizeDelta_ = rect->sizeDelta_;
  }
}

void UIRect::KeepLocalPlacementOf(const Transform& other) {
  const auto* rect = dynamic_cast<const UIRect*>(&other);
  if (!rect) return Transform::KeepLocalPlacementOf(other);
  // Only z is taken from the other's local position; x and y are then derived from its anchored
  // position using this element's own anchors and parent area.
  SetLocalPosition({LocalPosition().x, LocalPosition().y, other.LocalPosition().z});
  SetAnchoredPosition(rect->AnchoredPosition());
}

}  // namespace engine
