// The circular scroll views over templates built in the test, scrolled by
// injected drags on the frame loop: layout, recycling, paging and tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "tests/ui/circular_support.h"
#include "ui/circular/expand_tips_circular_scroll_view.h"
#include "ui/circular/flip_page_circular_scroll_view.h"

namespace {

using CircularScrollView::ExpandTipsCircularScrollView;
using CircularScrollView::FlipPageCircularScrollView;
using CircularScrollView::UICircularScrollView;
using engine::Vector2;
using engine::Vector3;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CircularViewTest : public uitest::CircularTest {};

TEST_F(CircularViewTest, LayoutTable) {
  // The content length is measured along the scroll axis. The probe is the index, from 0, of the
  // cell whose position is checked, and live lists the indices that have an object after ShowList.
  struct Case {
    bool vertical;
    int row;
    int n;
    Vector2 viewport;
    float contentLength;
    int probe;
    Vector3 probeAt;
    std::vector<int> live;
  };
  // In the first case 7 cells in rows of 2 make 4 rows of 100 + 10, so 440: the gap after the last
  // row counts too. Cell 5 sits in row 2, column 1, at (110, -220). Row 3 would start at -330,
  // below the 300 of view, so cell 6 gets no object.
  const Case cases[] = {
      {true, 2, 7, {220, 300}, 440, 5, {110, -220, 0}, {0, 1, 2, 3, 4, 5}},
      {false, 1, 5, {250, 100}, 550, 2, {220, 0, 0}, {0, 1, 2}},
      {true, 0, 3, {100, 300}, 330, 2, {0, -220, 0}, {0, 1, 2}},  // a row of 0 counts as 1
      {true, 3, 2, {330, 300}, 110, 1, {110, 0, 0}, {0, 1}},      // shorter than the viewport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Fresh();
    filled.clear();
    auto* v = MakeView<UICircularScrollView>(c.viewport, {100, 100}, c.vertical);
    v->m_Row = c.row;
    v->m_Spacing = 10;
    InitFiller(v);
    v->ShowList(c.n);
    EXPECT_FLOAT_EQ(c.vertical ? v->ContentHeight() : v->ContentWidth(), c.contentLength);
    const float viewLength = c.vertical ? c.viewport.y : c.viewport.x;
    // The content rect is never shorter than the viewport. In the last case the cells need 110,
    // but the rect is 300 high.
    EXPECT_FLOAT_EQ(c.vertical ? content->Size().y : content->Size().x, std::max(c.contentLength, viewLength));
    EXPECT_EQ(At(std::to_string(c.probe)), c.probeAt);
    EXPECT_EQ(Live(), c.live);
    std::vector<int> want;
    for (int i : c.live) want.push_back(i + 1);  // the filler counts from 1
    EXPECT_EQ(filled, want);
  }
}

TEST_F(CircularViewTest, ShowingFewerCellsParksTheRestAndResetsTheScroll) {
  auto* v = MakeView<UICircularScrollView>({220, 300}, {100, 100}, true);
  v->m_Row = 2;
  v->m_Spacing = 10;
  InitFiller(v);
  v->ShowList(7);
  content->SetAnchoredPosition({0, 40});
  filled.clear();
  v->ShowList(3);
  EXPECT_EQ(Live(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(filled, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);  // the count changed
  content->SetAnchoredPosition({0, 5});
  v->ShowList(3);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 5);  // the same count keeps it
  // Three cells are live, and the others wait in the pool as children of the content. None is
  // destroyed or lost.
  EXPECT_EQ(v->PooledCount() + 3, ContentChildren());
}

TEST_F(CircularViewTest, ScrollingParksAndFetchesWithoutRerendering) {
  auto* v = MakeView<UICircularScrollView>({100, 300}, {100, 100}, true);
  InitFiller(v);
  v->ShowList(10);
  EXPECT_EQ(Live(), (std::vector<int>{0, 1, 2, 3}));  // cell 3's top at -300: on the edge, in view
  const int made = ContentChildren();
  filled.clear();
  // The first move of 20 only begins the drag, so the distance counts from 320: 470 - 320 = 150.
  // Cell 0 ends at -100 and has left the view, while cell 4 starts at -400, above the lower edge
  // at -450.
  Drag({400, 300}, {{400, 320}, {400, 400}, {400, 470}});  // 150 past the drag start
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
  EXPECT_EQ(Live(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(filled, (std::vector<int>{5}));  // only the cell that came into view
  EXPECT_EQ(ContentChildren(), made);  // the parked cell was reused
  // Pool conservation over a long scroll: every object is live or parked.
  for (int i = 0; i < 3; ++i) Drag({400, 300}, {{400, 320}, {400, 400}});
  // Position 0 is the bottom: ten cells of 100 in a view of 300 scroll by 700. Cell 6 ends exactly
  // at -700, and a cell that touches the edge stays live.
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_EQ(Live(), (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(static_cast<int>(Live().size()) + v->PooledCount(), ContentChildren());
  // Ten cells, a long scroll and a jump to the end must not need more than six objects.
  EXPECT_LE(ContentChildren(), 6);
}

TEST_F(CircularViewTest, ArrowsTellWhatLiesBeyond) {
  auto* v = MakeView<UICircularScrollView>({100, 300}, {100, 100}, true);
  v->m_PointingFirstArrow = Element("first", {0, 0}, {10, 10}, nullptr, false);
  v->m_PointingEndArrow = Element("end", {0, 0}, {10, 10}, nullptr, false);
  InitFiller(v);
  // Gives two characters, first arrow then end arrow, with a dash for a hidden one.
  auto shown = [&] {
    return std::string(v->m_PointingFirstArrow->ActiveSelf() ? "F" : "-") + (v->m_PointingEndArrow->ActiveSelf() ? "E" : "-");
  };
  v->ShowList(3);  // 300 of content in 300 of view
  EXPECT_EQ(shown(), "--");
  v->ShowList(10);
  EXPECT_EQ(shown(), "-E");  // at the top: vertical 1
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  EXPECT_EQ(shown(), "FE");
  // This is still 35 short of the bottom (0.05 of 700), yet the end arrow is hidden: the check
  // leaves a margin at the end.
  scroll->SetVerticalNormalizedPosition(0.05f);
  Frame();
  EXPECT_EQ(shown(), "F-");
}

TEST_F(CircularViewTest, FaultsRaiseCheckedErrors) {
  auto* v = MakeView<UICircularScrollView>({100, 300}, {100, 100}, true);
  // Showing cells before Init has supplied the fill callback is an error.
  EXPECT_THROW(v->ShowList(3), std::logic_error);
  InitFiller(v);
  v->ShowList(3);
  // UpdateCell counts from 1, as the filler does, so 1 to 3 are valid for three cells.
  EXPECT_THROW(v->UpdateCell(0), std::out_of_range);
  EXPECT_THROW(v->UpdateCell(4), std::out_of_range);
  filled.clear();
  v->UpdateCell(3);
  EXPECT_EQ(filled, (std::vector<int>{3}));
  // A live cell carries its index as its name, and UpdateList depends on that. A name that is not
  // a number makes it throw.
  Named("1")->SetName("one");
  EXPECT_THROW(v->UpdateList(), std::invalid_argument);
  auto* bare = Element("bare", {0, 0}, {10, 10})->Add<UICircularScrollView>();
  EXPECT_THROW(bare->Init(nullptr), std::logic_error);  // no scroll view
}

class FlipPageTest : public uitest::CircularTest {
 protected:
  // Five pages as wide as the view, scrolled sideways. With nearest set, a drag goes to the
  // closest page; otherwise it moves one page at a time. The callback is set before ShowList, so a
  // test that counts its calls clears the record first.
  FlipPageCircularScrollView* Pages(bool nearest) {
    auto* v = MakeView<FlipPageCircularScrollView>({100, 100}, {100, 100}, false);
    v->m_IsMaxRange = nearest;
    v->m_FuncOnClickCallBack = [this](int page) { pages.push_back(page); };
    InitFiller(v);
    v->ShowList(5);
    return v;
  }
  // Calls the drag handlers directly and places the scroll between them. No frame runs, so no
  // glide shifts the position, and the next drag begins exactly where this one ended.
  void EndAt(FlipPageCircularScrollView* v, float position) {
    engine::PointerEvent e;
    v->OnBeginDrag(e);
    scroll->SetHorizontalNormalizedPosition(position);
    v->OnEndDrag(e);
  }
  std::vector<int> pages;
};

TEST_F(FlipPageTest, EndDragTable) {
  struct Case {
    bool nearest;
    std::vector<float> ends;  // one drag after another
    int page;
  };
  // The pages rest at 0, 0.25, 0.5, 0.75 and 1. From page 0, a drag to 0.6 gives page 1 in step
  // mode but page 2 in nearest mode. The five drags go 1, 2, 3, 4 and then stay on the last page.
  // A drag back to 0.1 returns to 0, and the tie at 0.125 goes to the lower page.
  const Case cases[] = {
      {false, {0.3f}, 1}, {true, {0.3f}, 1}, {false, {0.6f}, 1}, {true, {0.6f}, 2},
      {false, {0.3f, 0.6f}, 2},  // the chosen page is the current one: step mode goes on
      {false, {0.3f, 0.6f, 0.9f, 1, 1}, 4}, {false, {0.3f, 0.1f}, 0}, {true, {0.125f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ends));
    Fresh();
    auto* v = Pages(c.nearest);
    EXPECT_EQ(v->PageValues(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    for (float end : c.ends) EndAt(v, end);
    EXPECT_EQ(v->NowIndex(), c.page);
    EXPECT_FLOAT_EQ(v->TargetPos(), v->PageValues()[static_cast<size_t>(c.page)]);
  }
}

TEST_F(FlipPageTest, ADragGlidesToTheNextPage) {
  auto* v = Pages(false);
  pages.clear();
  // Five pages of 100 in a view of 100 scroll by 400, and 50 / 400 = 0.125.
  Drag({400, 300}, {{380, 300}, {330, 300}});  // 50 past the drag start: position 0.125
  EXPECT_EQ(v->NowIndex(), 1);
  // The callback counts pages from 1, while NowIndex counts from 0.
  EXPECT_EQ(pages, (std::vector<int>{2}));
  Frames(120);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 0.01f);
  // SetToPageIndex also counts from 1, so 5 is the last page and 6 is out of range.
  v->SetToPageIndex(5);
  Frames(120);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 0.01f);
  EXPECT_THROW(v->SetToPageIndex(6), std::out_of_range);
}

TEST_F(FlipPageTest, IndicatorIconsMarkThePage) {
  auto* v = MakeView<FlipPageCircularScrollView>({100, 100}, {100, 100}, false);
  // No field points to this object; the view finds it by its name, so it has to exist before the
  // view is initialised.
  engine::SceneObject::Create<engine::UIRect>("m_ObjNavigation", view);
  v->m_IsOpenNavIcon = true;
  v->m_SelectIcon = engine::Sprite::Create("on", Vector2{1, 1});
  v->m_NormalIcon = engine::Sprite::Create("off", Vector2{1, 1});
  InitFiller(v);
  v->ShowList(4);
  ASSERT_EQ(v->Icons().size(), 4u);
  EXPECT_EQ(v->Icons()[0]->sprite->Name(), "on");
  EXPECT_EQ(v->Icons()[3]->GetSceneObject()->Name(), "icon3");
  EXPECT_EQ(v->Icons()[3]->GetTransform()->LocalPosition(), (Vector3{5, 0, 0}));  // (3 - 4 / 2) x 5
  v->SetToPageIndex(3);
  EXPECT_EQ(v->Icons()[0]->sprite->Name(), "off");
  // Page 3 counted from 1 is icon 2 counted from 0.
  EXPECT_EQ(v->Icons()[2]->sprite->Name(), "on");
}

class ExpandTipsTest : public uitest::CircularTest {};

TEST_F(ExpandTipsTest, ClicksOpenMoveAndCloseTheTips) {
  auto* v = MakeView<ExpandTipsCircularScrollView>({330, 250}, {100, 50}, true);
  v->m_Row = 3;
  v->m_Spacing = 10;
  v->m_TipsSpacing = 5;
  engine::SceneObject* tips = Element("tips", {0, 0}, {300, 80}, content->GetSceneObject(), false);
  v->m_ExpandTips = tips;
  std::vector<int> clicked;
  // The first callback fills a cell and the second hears its clicks.
  v->Init([this](engine::SceneObject*, int i) { filled.push_back(i); },
          [&clicked](engine::SceneObject*, int i) { clicked.push_back(i); });
  v->ShowList(9);
  EXPECT_FLOAT_EQ(v->ExpandTipsHeight(), 80);
  // Cell 4 is in the second of three rows. Each row takes 50 + 10, so the closed content is 180
  // high, and the open tips add their height of 80 and the tips spacing of 5.
  TapCell("4");  // through the button each cell got
  EXPECT_TRUE(v->IsExpand());
  EXPECT_TRUE(tips->ActiveSelf());
  EXPECT_FLOAT_EQ(tips->Transform()->LocalPosition().y, -(5 + 60 * 2));  // under the second row
  // Closed, this row lies at -130. The sum here is -210, lower by the height of the tips.
  EXPECT_FLOAT_EQ(At("7").y, -(50 * 2 + 10 * 3 + 2 * 5 + 80 - 10));     // the third row moved down
  // The row of the clicked cell stays where it was, at -70.
  EXPECT_FLOAT_EQ(At("4").y, -(50 + 20));
  EXPECT_FLOAT_EQ(content->Size().y, 180 + 80 + 5);
  TapCell("7");
  EXPECT_TRUE(v->IsExpand());  // another cell: moved, kept open
  // The tips now hang under the third row, at -185.
  EXPECT_FLOAT_EQ(tips->Transform()->LocalPosition().y, -(5 + 60 * 3));
  TapCell("7");
  EXPECT_FALSE(v->IsExpand());
  EXPECT_FALSE(tips->ActiveSelf());
  EXPECT_FLOAT_EQ(At("7").y, -(50 * 2 + 10 * 3));
  // Clicks report the cell counted from 1, so cells 4, 7 and 7 arrive as 5, 8 and 8. The click
  // that closes the tips is reported as well.
  EXPECT_EQ(clicked, (std::vector<int>{5, 8, 8}));
}

}  // namespace
