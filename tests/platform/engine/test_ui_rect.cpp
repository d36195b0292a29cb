/*
 * Checks how anchors, pivot and size delta turn into rectangles, local positions and world
 * corners, how screen points map back into a rectangle, and how layout groups place their
 * children. Rectangles are expressed relative to the element's own pivot, so a test usually checks
 * the rectangle and the local position together. Anchored elements follow their parent or the
 * screen as soon as its size changes, whereas layout groups act when a rebuild is run. The
 * expected numbers are worked out by hand from the sizes set up in each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

class UIRectTest : public testing::EngineTest {
 protected:
  // Anchors keep their defaults, so a test that needs others sets them afterwards. A null parent
  // makes a root element.
  static UIRect* MakeRect(const char* name, SceneObject* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    SceneObject* o = SceneObject::Create<UIRect>(name, parent);
    UIRect* r = UIRect::Of(o);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition({0, 0});
    return r;
  }
};

// Compares field by field, so a failure names the coordinate that is off and rounding in the last
// digits is tolerated.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The size is the anchor span plus the size delta: the stretched case gets 200 - 20 = 180 by 100 -
// 10 = 90. The local position is the anchor point plus the anchored position: the lower-left case
// gets -100 + 5 = -95 and -50 + 5 = -45. With the pivot on its top edge, the strip's rectangle
// runs from -40 up to 0 while the pivot sits at the parent's top, y = 50.
TEST_F(UIRectTest, LaysOutInsideTheParentRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;
    Vector2 local;
  };
  // The parent is 200 x 100 with its pivot in the middle: its rectangle is (-100, -50) to (100, 50).
  const Case cases[] = {
      {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, 5}, {-25, -10, 50, 20}, {10, 5}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 30}, {5, 5}, {0, 0, 30, 30}, {-95, -45}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {-100, -40, 200, 40}, {0, 50}},
  };
  UIRect* parent = MakeRect("parent", nullptr, {200, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRect* r = MakeRect(c.name, parent->GetSceneObject(), {0, 0});
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchored);
    ExpectRect(r->GetRect(), c.rect);
    EXPECT_TRUE(Approximately(r->LocalPosition(), Vector3(c.local)));
    EXPECT_EQ(r->SizeDelta(), c.sizeDelta);  // a stretched element's size delta is not its size
    EXPECT_TRUE(Approximately(Vector3(r->AnchoredPosition()), Vector3(c.anchored)));
  }
}

// The lower and left edges belong to the rectangle, the upper and right ones do not. Two elements
// that touch therefore never both claim a point on their shared edge.
TEST_F(UIRectTest, ContainmentIsHalfOpen) {
  UIRect* r = MakeRect("r", nullptr, {100, 100});
  EXPECT_TRUE(r->GetRect().Contains({-50, -50}));
  EXPECT_TRUE(r->GetRect().Contains({49.99f, 49.99f}));
  EXPECT_FALSE(r->GetRect().Contains({50, 0}));
  EXPECT_FALSE(r->GetRect().Contains({0, 50}));
}

TEST_F(UIRectTest, ChildrenKeepTheirAnchoredPositionWhenTheParentChanges) {
  UIRect* parent = MakeRect("parent", nullptr, {200, 100});
  UIRect* corner = MakeRect("corner", parent->GetSceneObject(), {20, 20});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-10, -10});
  UIRect* grandchild = MakeRect("grandchild", corner->GetSceneObject(), {4, 4});
  grandchild->SetAnchors({0, 0}, {0, 0});
  grandchild->SetAnchoredPosition({1, 2});

  parent->SetSizeDelta({400, 200});
  // The parent now reaches to (200, 100), so the upper-right anchor moves there and the corner
  // element lands at 200 - 10 = 190 and 100 - 10 = 90.
  EXPECT_TRUE(Approximately(corner->LocalPosition(), {190, 90, 0}));
  EXPECT_TRUE(Approximately(Vector3(corner->AnchoredPosition()), {-10, -10, 0}));
  corner->SetPivot({0, 0});  // the rectangle moves; the anchored position stays
  ExpectRect(corner->GetRect(), {0, 0, 20, 20});
  EXPECT_TRUE(Approximately(Vector3(corner->AnchoredPosition()), {-10, -10, 0}));
  EXPECT_TRUE(Approximately(Vector3(grandchild->AnchoredPosition()), {1, 2, 0}));
  // The grandchild hangs on the lower-left of its parent's rectangle. With the pivot at (0, 0)
  // that point is the parent's local origin, so local and anchored positions agree.
  EXPECT_TRUE(Approximately(grandchild->LocalPosition(), {1, 2, 0}));

  // Moving the transform is moving the element.
  corner->SetLocalPosition({0, 0, 3});
  // The anchored position is recomputed from the anchor at (200, 100): 0 - 200 and 0 - 100. The
  // depth of 3 has no part in it.
  EXPECT_TRUE(Approximately(Vector3(corner->AnchoredPosition()), {-200, -100, 0}));
}

TEST_F(UIRectTest, WorldCornersFollowRotationAndScale) {
  UIRect* r = MakeRect("r", nullptr, {100, 50}, {0, 0});
  r->SetLocalPosition({10, 0, 0});
  r->SetLocalEulerAngles({0, 0, 90});
  // The corners come in the order lower-left, upper-left, upper-right, lower-right. A quarter turn
  // takes (x, y) to (-y, x), so the upper-left (0, 50) becomes (-50, 0), and the offset of 10
  // makes it (-40, 0).
  auto c = r->WorldCorners();
  EXPECT_TRUE(Approximately(c[0], {10, 0, 0}));
  EXPECT_TRUE(Approximately(c[1], {-40, 0, 0}));
  EXPECT_TRUE(Approximately(c[2], {-40, 100, 0}));
  EXPECT_TRUE(Approximately(c[3], {10, 100, 0}));
  r->SetLocalEulerAngles({0, 0, 0});
  r->SetLocalScale({2, 2, 1});
  // Scale applies before the offset: 10 + 2 * 100 = 210 and 2 * 50 = 100.
  EXPECT_TRUE(Approximately(r->WorldCorners()[2], {210, 100, 0}));
}

TEST_F(UIRectTest, OverlayCanvasCoversTheScreenAndFollowsItsSize) {
  Screen::SetSize(800, 600);
  SceneObject* root = SceneObject::Create<UIRect>("canvas");
  root->Add<Canvas>();
  UIRect* canvas = UIRect::Of(root);
  // The rectangle is centred on the pivot, but in world space the canvas starts at (0, 0), so one
  // world unit is one pixel.
  ExpectRect(canvas->GetRect(), {-400, -300, 800, 600});
  EXPECT_TRUE(Approximately(canvas->WorldCorners()[0], {0, 0, 0}));
  EXPECT_TRUE(Approximately(canvas->WorldCorners()[2], {800, 600, 0}));

  UIRect* bar = MakeRect("bar", root, {0, 50});
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetAnchoredPosition({0, -10});
  Screen::SetSize(1000, 500);
  // No frame or rebuild runs in between. The bar is anchored to both sides with a width delta of
  // 0, so it takes the new screen width at once.
  EXPECT_FLOAT_EQ(bar->Size().x, 1000);
  EXPECT_TRUE(Approximately(Vector3(bar->AnchoredPosition()), {0, -10, 0}));
  // The bar hangs 10 below the new top edge: 500 - 10 = 490.
  EXPECT_TRUE(Approximately(bar->WorldCorners()[1], {0, 490, 0}));

  Vector2 local;
  // An overlay canvas needs no camera, hence the null. (500, 250) is the middle of the 1000 x 500
  // screen, where the canvas has its pivot.
  ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(canvas, {500, 250}, nullptr, &local));
  EXPECT_TRUE(Approximately(Vector3(local), {0, 0, 0}));
  ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(bar, {100, 480}, nullptr, &local));
  // The bar's pivot is at pixel (500, 490), which leaves 100 - 500 = -400 and 480 - 490 = -10.
  EXPECT_TRUE(Approximately(Vector3(local), {-400, -10, 0}));
}

TEST_F(UIRectTest, ScreenPointsGoThroughTheUICamera) {
  Screen::SetSize(800, 600);
  SceneObject* camObject = SceneObject::Create("ui camera");
  camObject->Transform()->SetPosition({0, 0, -10});
  auto* camera = camObject->Add<Camera>();
  camera->orthographic = true;
  // The orthographic size is half the visible height, so 600 units fill 600 pixels. One unit is
  // one pixel, and world (0, 0) appears at pixel (400, 300).
  camera->orthographicSize = 300;

  SceneObject* root = SceneObject::Create<UIRect>("canvas");
  auto* canvas = root->Add<Canvas>();
  canvas->renderMode = CanvasMode::Camera;
  canvas->worldCamera = camera;
  root->Transform()->SetPosition({0, 0, 0});  // a camera canvas stays where it is put
  UIRect* panel = MakeRect("panel", root, {100, 100});
  panel->SetAnchoredPosition({200, 150});

  Vector2 local;
  ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(UIRect::Of(root), {400, 300}, camera, &local));
  EXPECT_TRUE(Approximately(Vector3(local), {0, 0, 0}));
  // The panel's centre is seen at pixel (600, 450), so this point lies 10 right of it and 10
  // above.
  ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(panel, {610, 460}, camera, &local));
  EXPECT_TRUE(Approximately(Vector3(local), {10, 10, 0}));
  EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(panel, {610, 460}, camera));
  // The panel covers x from 550 to 650, and its right edge no longer counts as inside.
  EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(panel, {650, 460}, camera));

  // A camera looking along the canvas plane cannot see it.
  camObject->Transform()->SetEulerAngles({0, 90, 0});
  // The view ray runs parallel to the canvas plane and never meets it, so there is no local point
  // to return.
  EXPECT_FALSE(RectUtility::ScreenPointToLocalPointInRectangle(panel, {400, 300}, camera, &local));
}

// Child positions are compared by their lower-left corner, which keeps the expected values
// independent of the child's pivot.
class LayoutTest : public UIRectTest {
 protected:
  // The lower-left corner of a child's rectangle in its parent's space.
  static Vector2 LowerLeft(const UIRect* r) { return r->LocalPosition().XY() + r->GetRect().Min(); }
};

// The row is 50 + 5 + 60 = 115 wide. Upper left starts at -150 + 10 = -140, with the tops at 50 -
// 5 = 45. In the middle, the padded area is 290 wide, so the row starts at -140 + (290 - 115) / 2
// = -52.5. Lower right ends at 150, which puts the second child at 90 and the first at 35.
TEST_F(LayoutTest, HorizontalGroupAlignsItsRow) {
  struct Case {
    ChildAlignment alignment;
    Vector2 first, second;
  };
  // Parent 300 x 100, pivot centred; padding left 10, top 5; spacing 5; children 50x20 and 60x30.
  const Case cases[] = {
      {ChildAlignment::UpperLeft, {-140, 25}, {-85, 15}},
      {ChildAlignment::MiddleCenter, {-52.5f, -12.5f}, {2.5f, -17.5f}},
      {ChildAlignment::LowerRight, {35, -50}, {90, -50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    UIRect* parent = MakeRect("row", nullptr, {300, 100});
    auto* group = parent->GetSceneObject()->Add<HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->padding.top = 5;
    group->spacing = 5;
    group->childAlignment = c.alignment;
    UIRect* a = MakeRect("a", parent->GetSceneObject(), {50, 20});
    // An inactive child takes no room and adds no spacing. If it counted, its 500 units would push
    // the second child far away.
    MakeRect("hidden", parent->GetSceneObject(), {500, 500})->GetSceneObject()->SetActive(false);
    UIRect* b = MakeRect("b", parent->GetSceneObject(), {60, 30});
    LayoutRebuilder::ForceRebuildImmediate(parent);
    EXPECT_TRUE(Approximately(Vector3(LowerLeft(a)), Vector3(c.first)));
    EXPECT_TRUE(Approximately(Vector3(LowerLeft(b)), Vector3(c.second)));
    // The group moves its children but leaves their sizes alone.
    EXPECT_EQ(a->Size(), Vector2(50, 20));
  }
}

// The first row hangs from the top at 100, so its cells start at 100 - 10 = 90. The next column
// and the next row are each 10 + 1 = 11 further on, giving x = 11 and y = 79.
TEST_F(LayoutTest, GridFillsRowsFromTheTop) {
  UIRect* parent = MakeRect("grid", nullptr, {100, 100}, {0, 0});
  auto* grid = parent->GetSceneObject()->Add<GridLayoutGroup>();
  grid->cellSize = {10, 10};
  grid->spacing = {1, 1};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  UIRect* cells[3];
  // The size of 40 is deliberately wrong for the cells, because the grid must overwrite it with
  // its own.
  for (auto*& c : cells) c = MakeRect("cell", parent->GetSceneObject(), {40, 40});
  LayoutRebuilder::ForceRebuildImmediate(parent);
  EXPECT_TRUE(Approximately(Vector3(LowerLeft(cells[0])), {0, 90, 0}));
  EXPECT_TRUE(Approximately(Vector3(LowerLeft(cells[1])), {11, 90, 0}));
  EXPECT_TRUE(Approximately(Vector3(LowerLeft(cells[2])), {0, 79, 0}));
  EXPECT_EQ(cells[2]->Size(), Vector2(10, 10));
  // Two columns and two rows need 2 * 10 + 1 = 21 each way. The half-empty last row counts in
  // full.
  EXPECT_EQ(grid->PreferredSize(), Vector2(21, 21));

  grid->constraint = GridLayoutGroup::Constraint::Flexible;  // 100 wide: 9 columns of 11
  // The last column needs no spacing after it: (100 + 1) / 11 rounds down to 9. The result depends
  // on the width, not on having three children.
  EXPECT_EQ(grid->Columns(3), 9);
}

TEST_F(LayoutTest, FittersSizeChildrenBeforeTheirParents) {
  // outer (vertical, fitted) holds inner (horizontal, fitted) and a 10-high strip.
  UIRect* outer = MakeRect("outer", nullptr, {0, 0}, {0, 1});
  auto* column = outer->GetSceneObject()->Add<VerticalLayoutGroup>();
  column->spacing = 4;
  column->padding = {2, 2, 2, 2};
  auto* outerFit = outer->GetSceneObject()->Add<ContentSizeFitter>();
  outerFit->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
  outerFit->verticalFit = ContentSizeFitter::Fit::PreferredSize;

  UIRect* inner = MakeRect("inner", outer->GetSceneObject(), {0, 0});
  inner->GetSceneObject()->Add<HorizontalLayoutGroup>()->spacing = 1;
  auto* innerFit = inner->GetSceneObject()->Add<ContentSizeFitter>();
  innerFit->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
  innerFit->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  MakeRect("x", inner->GetSceneObject(), {30, 20});
  MakeRect("y", inner->GetSceneObject(), {40, 25});
  UIRect* strip = MakeRect("strip", outer->GetSceneObject(), {50, 10});

  // The inner element still has size 0 at this point. The outer one can get its size right only if
  // the inner one is fitted first within the same rebuild.
  LayoutRebuilder::ForceRebuildImmediate(outer);
  // Widths add up along the row, 30 + 1 + 40 = 71, and the height is that of the tallest child.
  // The outer width is 71 plus 2 of padding on either side.
  EXPECT_EQ(inner->Size(), Vector2(71, 25));
  EXPECT_EQ(outer->Size(), Vector2(75, 2 + 25 + 4 + 10 + 2));
  // Outer's pivot is its upper-left corner, at its local origin.
  EXPECT_TRUE(Approximately(Vector3(LowerLeft(inner)), {2, -27, 0}));
  // Going down from the top: 2 of padding and 25 for the inner element reach -27, then 4 of
  // spacing and 10 for the strip reach -41.
  EXPECT_TRUE(Approximately(Vector3(LowerLeft(strip)), {2, -41, 0}));

  // Nothing moves without a rebuild; a rebuild of a plain transform does nothing.
  MakeRect("z", inner->GetSceneObject(), {10, 10});
  EXPECT_EQ(inner->Size(), Vector2(71, 25));
  // A null element is accepted and must return without an error.
  LayoutRebuilder::ForceRebuildImmediate(nullptr);
}

}  // namespace
}  // namespace engine
