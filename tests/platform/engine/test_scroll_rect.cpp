// The scroll view driven by injected pointer drags on the frame loop: the
// normalized position against the content's place, the three movement
// types, springing back, inertia, the value-changed event and the enabled flag.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ui/scroll_rect.h"
#include "tests/ui/ui_input_support.h"

namespace engine {
namespace {

class ScrollRectTest : public uitest::UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    view = Element("view", {400, 300}, {200, 300});
    scroll = view->Add<ScrollRect>();
    SceneObject* c = SceneObject::Create<UIRect>("content", view);
    content = UIRect::Of(c);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 900});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v.y); });
    Frame();
  }
  // A press at `from`, moves (one a frame) through `path`, no release.
  void DragThrough(Vector2 from, const std::vector<Vector2>& path) {
    PointerInput::Down(kMouseLeftId, from);
    Frame();
    for (Vector2 p : path) MoveTo(p);
  }
  void Release(Vector2 at) {
    PointerInput::Up(kMouseLeftId, at);
    Frame();
  }
  float Y() const { return content->AnchoredPosition().y; }

  SceneObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  UIRect* content = nullptr;
  std::vector<float> reported;
};

TEST_F(ScrollRectTest, NormalizedPositionFollowsTheContentBottomIsZero) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 600);  // 900 of content in 300 of view
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Y(), 450);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
  content->SetAnchoredPosition({0, 150});
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
  // Along the horizontal axis the content fits: a fixed 0, and setting moves nothing.
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
  // A content shorter than the view fits too.
  content->SetSizeDelta({0, 100});
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, DragsMoveTheContentByMovementType) {
  struct Case {
    ScrollRect::MovementType type;
    float pull;  // pointer travel after the drag began; negative pulls past the top
    float lo, hi;
  };
  const Case cases[] = {
      {ScrollRect::MovementType::Unrestricted, 100, 100, 100},
      {ScrollRect::MovementType::Clamped, 100, 100, 100},
      {ScrollRect::MovementType::Elastic, 100, 100, 100},
      {ScrollRect::MovementType::Unrestricted, -100, -100, -100},
      {ScrollRect::MovementType::Clamped, -100, 0, 0},
      {ScrollRect::MovementType::Elastic, -100, -99, -1},  // rubber band: moves, but less
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.pull);
    content->SetAnchoredPosition({0, 0});
    scroll->movementType = c.type;
    scroll->inertia = false;
    DragThrough({400, 300}, {{400, 320}, {400, 320 + c.pull}});
    EXPECT_GE(Y(), c.lo);
    EXPECT_LE(Y(), c.hi);
    Release({400, 320 + c.pull});
    Frames(60);
  }
  // Clamped also holds the far end.
  content->SetAnchoredPosition({0, 590});
  scroll->movementType = ScrollRect::MovementType::Clamped;
  DragThrough({400, 300}, {{400, 320}, {400, 400}});
  EXPECT_FLOAT_EQ(Y(), 600);  // not 670
  Release({400, 400});
}

TEST_F(ScrollRectTest, ElasticSpringsBackAndInertiaCoasts) {
  scroll->inertia = false;
  DragThrough({400, 300}, {{400, 320}, {400, 220}});
  ASSERT_LT(Y(), 0);
  Release({400, 220});
  Frames(60);  // one second: well past the elasticity of 0.1 s
  EXPECT_NEAR(Y(), 0, 0.5f);

  scroll->inertia = true;
  DragThrough({400, 300}, {{400, 320}, {400, 340}, {400, 360}, {400, 380}});
  const float atRelease = Y();
  Release({400, 380});
  EXPECT_GT(scroll->Velocity().y, 0);
  Frames(5);
  EXPECT_GT(Y(), atRelease);  // it keeps going
  Frames(600);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);  // and stops
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, ValueChangedReportsMovesOnceAFrame) {
  reported.clear();
  Frame();
  EXPECT_TRUE(reported.empty());  // nothing moved
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FLOAT_EQ(reported[0], 0);
  content->SetSizeDelta({0, 1200});  // a new content size is reported too
  Frame();
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ScrollRectTest, ADisabledScrollViewIgnoresDragsAlsoCalledDirectly) {
  scroll->SetEnabled(false);
  DragThrough({400, 300}, {{400, 320}, {400, 420}});
  EXPECT_FLOAT_EQ(Y(), 0);
  Release({400, 420});
  PointerEvent e;
  e.position = {400, 300};
  scroll->OnBeginDrag(e);
  e.position = {400, 400};
  scroll->OnDrag(e);
  EXPECT_FLOAT_EQ(Y(), 0);
  scroll->SetEnabled(true);
  scroll->OnBeginDrag(e);
  e.position = {430, 450};  // the horizontal part is not this view's axis
  scroll->OnDrag(e);
  EXPECT_FLOAT_EQ(Y(), 50);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace engine
