// The scratch card erased by drags, its grid of erased fractions, the drag
// hand-off between nested scroll views, and the click probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/input.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/rect_utility.h"
#include "tests/ui/ui_input_support.h"
#include "ui/click_through.h"
#include "ui/scratch_card_ui.h"
#include "ui/scroll_rect_drag_transmit.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Texture2D;
using engine::Vector2;

class ScratchCardTest : public uitest::UiInputTest {
 protected:
  // A cover of w x h pixels shown in a 200 x 200 rectangle centred at (400, 300).
  ScratchCardUI* Card(int w, int h, Vector2 pivot = {0.5f, 0.5f}) {
    SceneObject* o = Element("card", {400, 300}, {200, 200}, nullptr, false);
    engine::UIRect::Of(o)->SetPivot(pivot);
    o->Transform()->SetPosition({300 + pivot.x * 200, 200 + pivot.y * 200, 0});  // the same place
    o->Add<engine::RawImage>();
    cover = Texture2D::Create(w, h, "cover");
    cover->Fill(Color32{200, 200, 200, 255});
    background = Texture2D::Create(4, 4, "prize");
    auto* card = o->Add<ScratchCardUI>();
    card->scratchTexture = cover;
    card->backgroundTexture = background;
    Frame();  // the card starts
    return card;
  }
  uint8_t Alpha(int x, int y) const { return cover->GetPixel32(x, y).a; }
  Texture2D* cover = nullptr;
  Texture2D* background = nullptr;
};

TEST_F(ScratchCardTest, TheBrushClearsADiscAboveTheThreshold) {
  auto* card = Card(100, 100);
  EXPECT_EQ(card->rawImage->texture.Get(), cover);
  cover->SetPixel32(50, 40, Color32{0, 0, 0, 128});  // just above 0.5: erased
  cover->SetPixel32(52, 52, Color32{0, 0, 0, 127});  // at or below: left as it is
  card->ResetButtonClicked();                         // reads the cover again
  EXPECT_EQ(card->rawImage->texture.Get(), background);
  card->Brush({0, 0});  // the rectangle's centre: cover pixel (50, 50), radius 15
  EXPECT_EQ(Alpha(50, 50), 0);
  EXPECT_EQ(Alpha(50, 65), 0);
  EXPECT_EQ(Alpha(50, 66), 255);
  EXPECT_EQ(Alpha(60, 60), 0);    // 10² + 10² within 15²
  EXPECT_EQ(Alpha(61, 61), 255);  // 11² + 11² beyond
  EXPECT_EQ(Alpha(50, 40), 0);
  EXPECT_EQ(Alpha(52, 52), 127);
  EXPECT_EQ(card->rawImage->texture.Get(), cover);
  card->ResetScratchCard();
  EXPECT_EQ(Alpha(50, 50), 255);
}

TEST_F(ScratchCardTest, TheBrushMeasuresFromTheRectanglesEdges) {
  // With the pivot at the bottom-left the same screen point is the same cover pixel.
  auto* card = Card(100, 100, {0, 0});
  engine::Vector2 local;
  engine::RectUtility::ScreenPointToLocalPointInRectangle(card->rawImage->Rect(), {400, 300}, nullptr, &local);
  card->Brush(local);
  EXPECT_EQ(Alpha(50, 50), 0);
  EXPECT_EQ(Alpha(50, 66), 255);
}

TEST_F(ScratchCardTest, ADragErasesOnTheFrameLoopAndTheGridFollows) {
  auto* card = Card(100, 100);
  engine::PointerInput::Down(engine::kMouseLeftId, {310, 210});  // the card's bottom-left cell
  Frame();
  EXPECT_TRUE(card->IsScratching());
  for (float x = 320; x <= 350; x += 5) MoveTo({x, 215});
  engine::PointerInput::Up(engine::kMouseLeftId, {350, 215});
  Frames(30);  // the grid is recomputed every 0.5 s
  const auto grid = card->GridErasureRatios();
  EXPECT_GT(grid[0], 0.5f);  // bottom row, first column
  EXPECT_FLOAT_EQ(grid[15], 0);
}

TEST_F(ScratchCardTest, GridTable) {
  struct Case {
    int side;
    float full;  // a fully scratched cell
  };
  const Case cases[] = {{100, 1.0f}, {102, 1.0f}, {3, 0.0f}};  // 102: 25 x 25 cells, the edge left out
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Fresh();
    auto* card = Card(c.side, c.side);
    card->brushSize = 1000;
    card->Brush({0, 0});
    card->UpdateGrid();
    for (float f : card->GridErasureRatios()) EXPECT_FLOAT_EQ(f, c.full);
    card->ResetScratchCard();
    card->UpdateGrid();
    for (float f : card->GridErasureRatios()) EXPECT_FLOAT_EQ(f, 0);
  }
}

TEST_F(ScratchCardTest, ACardWithoutARawImageFailsWhenItStarts) {
  SceneObject* o = Element("bare", {400, 300}, {200, 200}, nullptr, false);
  o->Add<ScratchCardUI>()->scratchTexture = Texture2D::Create(4, 4);
  Frame();
  EXPECT_TRUE(log().Contains("no raw image"));
}

class HandOffTest : public uitest::UiInputTest {};

TEST_F(HandOffTest, DragAngleTable) {
  struct Case {
    Vector2 delta;
    bool isHorizontal;
    bool sideways;
  };
  const Case cases[] = {
      {{10, 0}, false, true}, {{10, 10}, false, false}, {{0, 0}, false, false},
      {{-10, 3}, true, true}, {{0, -10}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.delta.x) + "," + testing::PrintToString(c.delta.y));
    Fresh();
    auto* outer = Element("outer", {400, 300}, {300, 300})->Add<engine::ScrollRect>();
    auto* inner = Element("inner", {400, 300}, {300, 100})->Add<engine::ScrollRect>();
    auto* hand = inner->GetSceneObject()->Add<ScrollRectDragTransmit>();
    hand->parentScrollRect = outer;
    hand->isHorizontal = c.isHorizontal;
    EXPECT_EQ(ScrollRectDragTransmit::IsSideways(c.delta), c.sideways);
    engine::PointerEvent e;
    e.delta = c.delta;
    hand->OnBeginDrag(e);
    hand->OnDrag(e);
    // Sideways: the inner view is on exactly when isHorizontal is false; else the outer one.
    EXPECT_EQ(inner->Enabled(), c.sideways ? !c.isHorizontal : c.isHorizontal);
    EXPECT_EQ(outer->Enabled(), c.sideways ? c.isHorizontal : !c.isHorizontal);
    EXPECT_FLOAT_EQ(c.sideways ? e.delta.y : e.delta.x, 0);
    hand->OnEndDrag(e);
    EXPECT_TRUE(inner->Enabled());
    EXPECT_TRUE(outer->Enabled());
  }
  // Without an outer view nothing changes.
  auto* lone = Element("lone", {100, 100}, {50, 50})->Add<engine::ScrollRect>();
  auto* hand = lone->GetSceneObject()->Add<ScrollRectDragTransmit>();
  engine::PointerEvent e;
  e.delta = {10, 0};
  hand->OnDrag(e);
  EXPECT_TRUE(lone->Enabled());
  EXPECT_FLOAT_EQ(e.delta.y, 0);
}

TEST_F(HandOffTest, AnUpDownDragOnTheInnerListScrollsTheOuterOne) {
  SceneObject* outerObject = Element("outer", {400, 300}, {300, 300});
  auto* outer = outerObject->Add<engine::ScrollRect>();
  engine::UIRect* outerContent = engine::UIRect::Of(SceneObject::Create<engine::UIRect>("oc", outerObject));
  outerContent->SetSizeDelta({300, 1000});
  outer->content = outerContent;
  outer->horizontal = false;
  outer->movementType = engine::ScrollRect::MovementType::Unrestricted;
  outer->inertia = false;
  SceneObject* innerObject = Element("inner", {400, 300}, {300, 100}, outerObject);
  auto* inner = innerObject->Add<engine::ScrollRect>();
  engine::UIRect* innerContent = engine::UIRect::Of(SceneObject::Create<engine::UIRect>("ic", innerObject));
  innerContent->SetSizeDelta({1000, 100});
  inner->content = innerContent;
  inner->vertical = false;
  inner->movementType = engine::ScrollRect::MovementType::Unrestricted;
  inner->inertia = false;
  auto* hand = innerObject->Add<ScrollRectDragTransmit>();
  hand->parentScrollRect = outer;
  const Vector2 outerStart = outerContent->AnchoredPosition(), innerStart = innerContent->AnchoredPosition();
  engine::PointerInput::Down(engine::kMouseLeftId, {400, 300});
  Frame();
  MoveTo({400, 320});
  MoveTo({400, 360});
  engine::PointerInput::Up(engine::kMouseLeftId, {400, 360});
  Frame();
  EXPECT_FLOAT_EQ(outerContent->AnchoredPosition().y - outerStart.y, 40);
  EXPECT_FLOAT_EQ(innerContent->AnchoredPosition().x - innerStart.x, 0);
  // Sideways: the inner list.
  engine::PointerInput::Down(engine::kMouseLeftId, {400, 300});
  Frame();
  MoveTo({380, 300});
  MoveTo({340, 302});
  engine::PointerInput::Up(engine::kMouseLeftId, {340, 302});
  Frame();
  EXPECT_FLOAT_EQ(innerContent->AnchoredPosition().x - innerStart.x, -40);  // from where the drag began
  EXPECT_FLOAT_EQ(outerContent->AnchoredPosition().y - outerStart.y, 40);
}

class ClickThroughTest : public uitest::UiInputTest {};

TEST_F(ClickThroughTest, PressesReportTheObjectUnderneath) {
  Element("back", {400, 300}, {300, 300});
  SceneObject* probe = Element("probe", {400, 300}, {100, 100});
  auto* through = probe->Add<ClickThrough>();
  std::vector<std::string> seen;
  through->OnCheckEvent = [&](int type, SceneObject*) {
    SceneObject* next = through->GetNextRaycastObj();
    seen.push_back(std::to_string(type) + ":" + (next ? next->Name() : "none"));
  };
  auto press = [this](Vector2 at) {  // the probe reads the mouse button's edge
    engine::PointerInput::Down(engine::kMouseLeftId, at);
    Frame();
    engine::PointerInput::Up(engine::kMouseLeftId, at);
    Frame();
  };
  press({400, 300});
  press({300, 200});  // off the probe: it is not in the hit list
  MoveTo({400, 300});  // no press, no report
  EXPECT_EQ(seen, (std::vector<std::string>{"1:back", "1:none"}));
  EXPECT_EQ(through->GetNextRaycastObj(), nullptr);  // outside the callback
}

}  // namespace
