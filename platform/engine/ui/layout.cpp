/*
 * Computes the sizes that line and grid groups prefer, and places their active children inside the
 * padding. Alignment becomes a fraction of the free space, and y grows upward, so lines and rows
 * start at the top edge and step down. ForceRebuildImmediate lists the tree once and walks it
 * twice: size fitters from the deepest rectangles up, because a group's preferred size depends on
 * its children, then groups from the top down, because arranging a parent can resize a nested
 * group.
 */
#include "platform/engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/canvas_update.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// rect, then its active UI-rectangle descendants, each before its children.
void ForEachActive(UIRect* rect, std::vector<UIRect*>& preOrder) {
  SceneObject* top = rect->GetSceneObject();
  top->WalkSubtree([&](SceneObject* o) {
    UIRect* r = UIRect::Of(o);
    // The top is exempt from the test, as the caller has checked it. A descendant that is inactive
    // or has no UI rectangle hides everything below it from the layout.
    if (o != top && (!r || !o->ActiveInHierarchy())) return SceneObject::WalkStep::SkipChildren;
    preOrder.push_back(r);
    return SceneObject::WalkStep::Continue;
  });
}

// Anchors to the parent's upper-left corner, size kept.
void AnchorTopLeft(UIRect* child, Vector2 size) {
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
}

}  // namespace

std::vector<UIRect*> LayoutGroup::LayoutChildren() const {
  std::vector<UIRect*> out;
  for (SceneObject* child : GetSceneObject()->Children()) {
    UIRect* r = UIRect::Of(child);
    if (r && child->ActiveInHierarchy()) out.push_back(r);
  }
  return out;
}

UIRect* LayoutGroup::OwnRect() const { return UIRect::Of(GetSceneObject()); }

// The alignment value counts row by row through a 3 by 3 table: 5 gives 5 % 3 = 2, so x is 1
// (right), and 5 / 3 = 1, so y is 0.5 (middle). For y, 0 is the top.
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }

namespace {

// Lines children up along one axis (0 = x, left to right; 1 = y, top to bottom).
void ArrangeLine(const LayoutGroup& g, UIRect* self, const std::vector<UIRect*>& children, float spacing,
                 bool vertical, float ax, float ay) {
  if (!self) return;
  const Rect r = self->GetRect();
  const Padding& p = g.padding;
  const Rect inner(r.x + p.left, r.y + p.bottom, r.width - p.left - p.right, r.height - p.top - p.bottom);
  float total = 0;
  for (UIRect* c : children) total += vertical ? c->Size().y : c->Size().x;
  // The gaps number one less than the children. The guard matters because size() is unsigned, and
  // 0 - 1 would wrap to a huge count.
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  // In an inner width of 100 from x = 0, two children of 30 with spacing 10 total 70; centred, the
  // line starts at 15 and the second child at 55. When the children need more than there is, the
  // free space is negative and a centred line sticks out equally on both sides.
  float cursor = vertical ? inner.YMax() - (inner.height - total) * ay : inner.x + (inner.width - total) * ax;
  for (UIRect* c : children) {
    // Read before the anchors change, since the size of a stretched child depends on them.
    const Vector2 size = c->Size();
    AnchorTopLeft(c, size);
    Vector2 corner;
    if (vertical) {
      // In a column the cursor is the child's top edge, so its lower corner lies one height below.
      corner = {inner.x + (inner.width - size.x) * ax, cursor - size.y};
      cursor -= size.y + spacing;
    } else {
      corner = {cursor, inner.YMax() - (inner.height - size.y) * ay - size.y};
      cursor += size.x + spacing;
    }
    c->PlaceLowerLeftAt(corner);
  }
}

// Sums sizes along the line and takes the largest across it, with the same gaps as ArrangeLine, so
// a group fitted to this size has no free space left along the line.
Vector2 LineSize(const LayoutGroup& g, const std::vector<UIRect*>& children, float spacing, bool vertical) {
  float along = 0, across = 0;
  for (UIRect* c : children) {
    const Vector2 s = c->Size();
    along += vertical ? s.y : s.x;
    across = std::max(across, vertical ? s.x : s.y);
  }
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  const Padding& p = g.padding;
  return vertical ? Vector2(across + p.left + p.right, along + p.top + p.bottom)
                  : Vector2(along + p.left + p.right, across + p.top + p.bottom);
}

}  // namespace

Vector2 HorizontalLayoutGroup::PreferredSize() const { return LineSize(*this, LayoutChildren(), spacing, false); }
void HorizontalLayoutGroup::Arrange() { ArrangeLine(*this, OwnRect(), LayoutChildren(), spacing, false, AlignX(), AlignY()); }

Vector2 VerticalLayoutGroup::PreferredSize() const { return LineSize(*this, LayoutChildren(), spacing, true); }
void VerticalLayoutGroup::Arrange() { ArrangeLine(*this, OwnRect(), LayoutChildren(), spacing, true, AlignX(), AlignY()); }

int GridLayoutGroup::Columns(int n) const {
  // At least 1, as it divides below.
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return count;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + count - 1) / count);
    case Constraint::Flexible:
      break;
  }
  const UIRect* self = OwnRect();
  const float width = (self ? self->Size().x : 0) - padding.left - padding.right;
  const float step = cellSize.x + spacing.x;
  // n cells have only n - 1 gaps, so one gap is added to the width first: cells of 100 with gaps
  // of 10 in a width of 320 give 330 / 110 = 3. The small addend keeps an exact fit from being
  // rounded down to one column fewer.
  const int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)) : 1;
  return std::max(1, fit);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  // Columns beyond the number of children take up no width; without children only the padding
  // remains.
  const int cols = std::min(Columns(n), std::max(n, 1));
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  auto extent = [](int k, float cell, float gap) { return k == 0 ? 0.0f : k * cell + (k - 1) * gap; };
  return {extent(n == 0 ? 0 : cols, cellSize.x, spacing.x) + padding.left + padding.right,
          extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
  UIRect* self = OwnRect();
  if (!self) return;
  const auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int cols = std::min(Columns(n), n);
  const int rows = (n + cols - 1) / cols;
  const Rect r = self->GetRect();
  const Rect inner(r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
                   r.height - padding.top - padding.bottom);
  const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // The block is aligned as a whole, so a partly filled last row still starts at the left column.
  const float left = inner.x + (inner.width - blockW) * AlignX();
  const float top = inner.YMax() - (inner.height - blockH) * AlignY();
  for (int i = 0; i < n; ++i) {
    const int col = i % cols;
    const int row = i / cols;
    AnchorTopLeft(children[i], cellSize);
    // With 3 columns, child 4 falls in column 1, row 1; for cells of 100 by 50 and gaps of 10 its
    // lower-left corner is at left + 110, top - 110.
    children[i]->PlaceLowerLeftAt({left + col * (cellSize.x + spacing.x),
                                   top - row * (cellSize.y + spacing.y) - cellSize.y});
  }
}

Vector2 LayoutRebuilder::PreferredSize(const UIRect* rect) {
  const SceneObject* o = rect->GetSceneObject();
  // Groups are searched in a pass of their own, so an active group decides even when another sized
  // component, such as an image, comes before it on the object.
  for (Component* c : o->Components()) {
    if (auto* g = dynamic_cast<LayoutGroup*>(c); g && g->IsActiveAndEnabled()) return g->PreferredSize();
  }
  for (Component* c : o->Components()) {
    if (auto* s = dynamic_cast<ILayoutSize*>(c); s && c->IsActiveAndEnabled()) return s->PreferredSize();
  }
  return rect->Size();
}

void LayoutRebuilder::MarkLayoutForRebuild(UIRect* root) { CanvasUpdates::QueueLayout(root); }

void LayoutRebuilder::ForceRebuildImmediate(UIRect* root) {
  if (!root || !root->GetSceneObject()->ActiveInHierarchy()) return;
  std::vector<UIRect*> order;
  ForEachActive(root, order);
  // The reverse of parent-before-child order reaches each rectangle after all its descendants,
  // whose fitted sizes then count in its own.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    UIRect* rect = *it;
    auto* fitter = rect->GetSceneObject()->Get<ContentSizeFitter>();
    if (!fitter || !fitter->IsActiveAndEnabled()) continue;
    const Vector2 preferred = PreferredSize(rect);
    if (fitter->horizontalFit == ContentSizeFitter::Fit::PreferredSize) {
      rect->SetSizeWithCurrentAnchors(UIRect::Axis::Horizontal, preferred.x);
    }
    if (fitter->verticalFit == ContentSizeFitter::Fit::PreferredSize) {
      rect->SetSizeWithCurrentAnchors(UIRect::Axis::Vertical, preferred.y);
    }
  }
  for (UIRect* rect : order) {
    for (Component* c : rect->GetSceneObject()->Components()) {
      if (auto* g = dynamic_cast<LayoutGroup*>(c); g && g->IsActiveAndEnabled()) {
        g->Arrange();
        // Only the first active group arranges, the same one PreferredSize asks.
        break;
      }
    }
  }
}

}  // namespace engine
