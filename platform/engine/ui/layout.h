#pragma once
// Layout groups, content size fitters and the immediate layout pass.
//
// The pass (LayoutRebuilder::ForceRebuildImmediate(root)) works on root and
// the UI rectangles under it that are active in the hierarchy:
//   1. sizes, children before parents: a ContentSizeFitter sets each fitted
//      axis of its rectangle to the preferred size (below);
//   2. positions, parents before children: a layout group places its active
//      child rectangles, in sibling order.
// Preferred size of a rectangle: its layout group's (padding + children's
// current sizes + spacing); else that of a component implementing
// ILayoutSize (an Image with a sprite answers the sprite's size); else its
// current size.
//
// Placing: a group moves each child's anchors to its parent's upper-left
// corner (keeping the child's size), then puts the child's rectangle where
// the group says. Children keep their own sizes, except in a grid, where
// every child takes the cell size. Horizontal and vertical groups line the
// children up from the left / from the top with `spacing` between them; the
// whole row (column) is aligned inside the padded area by childAlignment, and
// so is each child across the row. A grid fills rows left to right from the
// top; columns: FixedColumnCount -> constraintCount, FixedRowCount ->
// ceil(n / constraintCount), Flexible -> as many as fit the padded width (at
// least 1); the block of cells is aligned by childAlignment. Nothing happens
// outside a rebuild: there is no automatic layout.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class UIRect;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Components that know a preferred size for their rectangle.
class ILayoutSize {
 public:
  virtual ~ILayoutSize() = default;
  virtual Vector2 PreferredSize() const = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  virtual Vector2 PreferredSize() const = 0;
  virtual void Arrange() = 0;

 protected:
  LayoutGroup() : Component(StepMask::None) {}
  std::vector<UIRect*> LayoutChildren() const;
  UIRect* OwnRect() const;
  // Alignment factors: 0 left / top, 0.5 centre, 1 right / bottom.
  float AlignX() const;
  float AlignY() const;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  Vector2 PreferredSize() const override;
  void Arrange() override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  Vector2 PreferredSize() const override;
  void Arrange() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  int Columns(int childCount) const;
  Vector2 PreferredSize() const override;
  void Arrange() override;
};

class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  ContentSizeFitter() : Component(StepMask::None) {}
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
};

class LayoutRebuilder {
 public:
  static void ForceRebuildImmediate(UIRect* root);
  // Queues the pass on root for this frame's canvas update, before the
  // graphics rebuild (canvas_update.h).
  static void MarkLayoutForRebuild(UIRect* root);
  static Vector2 PreferredSize(const UIRect* rect);
};

}  // namespace engine
