#pragma once
// UI rectangles: the transform of UI elements.
//
// A UI rectangle is laid out inside its parent's rectangle (the parent area):
//   anchor corners  = area min + anchorMin * area size, area min + anchorMax * area size
//   size            = (anchor max corner - anchor min corner) + sizeDelta
//   anchor point    = anchor min corner + (anchor max corner - anchor min corner) * pivot
//   local position  = anchor point + anchoredPosition   (x and y; z is the transform's own)
//   GetRect()       = (-pivot.x * size.x, -pivot.y * size.y, size.x, size.y), in the
//                     element's local space with the pivot at the origin.
// The parent area is the parent's GetRect() when the parent is a UI rectangle;
// for a root canvas (a Canvas on an object without a UI-rectangle parent) it
// is the screen, and the canvas's own rectangle is the screen whatever its
// anchors and size delta say; otherwise it is an empty area at the origin.
//
// The transform's local position is what is stored; the anchored position is
// read back from it, so moving the transform moves the element. Changing an
// element's anchors, pivot or size delta keeps the anchored positions of the
// element and of every UI rectangle under it (they move with their anchors),
// as does a change of the screen size for canvases.
#include <array>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace engine {

class UIRect : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  // The transform of the object as a UI rectangle, or nullptr.
  static UIRect* Of(const SceneObject* object);
  static UIRect* Of(const Transform* transform);

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Sets the size along one axis by adjusting the size delta.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // The corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;

  UIRect* ParentRect() const;
  bool IsRootCanvas() const;
  // The area this element is laid out in (see above).
  Rect ParentArea() const;

  // Places the element so that its rectangle's lower-left corner lies at
  // `corner` in the parent's local space (used by layout groups).
  void PlaceLowerLeftAt(Vector2 corner);
  // Re-applies the root-canvas placement (overlay canvases follow the screen).
  void RefreshCanvasPlacement();

  // The anchored positions of this element and every UI rectangle under it,
  // to be put back after a change of the areas they are laid out in.
  struct Anchored {
    Ref<UIRect> rect;
    Vector2 position;
  };
  std::vector<Anchored> SnapshotAnchored();
  static void RestoreAnchored(const std::vector<Anchored>& snapshot);

  std::unique_ptr<Transform> NewOfSameKind() const override { return std::make_unique<UIRect>(); }
  // The local placement, anchors, pivot and size delta (children are copied on their own).
  void CopyPlacementFrom(const Transform& other) override;
  void KeepLocalPlacementOf(const Transform& other) override;

 private:
  Vector2 AnchorPoint() const;
  void SetLocalXY(Vector2 p);
  template <class F>
  void KeepingAnchored(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
