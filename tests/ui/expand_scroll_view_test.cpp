// The grouped expandable scroll view: layout of headers and cells, opening
// and closing groups by header clicks, states kept across lists, and the
// content length set by every list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/circular_support.h"
#include "ui/circular/expand_circular_scroll_view.h"

namespace {

using CircularScrollView::ExpandCircularScrollView;
using engine::SceneObject;

class ExpandViewTest : public uitest::CircularTest {
 protected:
  // Cells 200 x 50, headers 200 x 60, spacing 10, a viewport 200 x 600.
  ExpandCircularScrollView* Groups(int row, bool expanded) {
    auto* v = MakeView<ExpandCircularScrollView>({200, 600}, {200, 50}, true);
    if (row > 1) engine::UIRect::Of(cell)->SetSizeDelta({90, 50});
    SceneObject* header = Element("Button", {0, 0}, {200, 60}, content->GetSceneObject());
    engine::UIRect::Of(header)->SetAnchors({0, 1}, {0, 1});
    engine::UIRect::Of(header)->SetPivot({0, 1});
    engine::UIRect::Of(header)->SetAnchoredPosition({0, 0});
    Element("background", {0, 0}, {200, 60}, header, false);
    v->m_Row = row;
    v->m_Spacing = 10;
    v->m_IsExpand = expanded;
    v->Init(
        [this](SceneObject* h, SceneObject* c, int group, int index) {
          calls.push_back(std::to_string(group) + ":" + std::to_string(index));
        },
        nullptr, [this](int group, bool open, SceneObject*) { buttons.push_back(group * (open ? 1 : -1)); });
    return v;
  }
  float Y(const std::string& name) const { return engine::UIRect::Of(Named(name))->AnchoredPosition().y; }
  float LocalY(const std::string& name) const { return At(name).y; }
  std::vector<std::string> calls;
  std::vector<int> buttons;
};

TEST_F(ExpandViewTest, HeadersAndCellsFollowTheLayout) {
  auto* v = Groups(1, true);
  v->ShowList("2|3");
  EXPECT_FLOAT_EQ(Y("0"), -10);
  EXPECT_FLOAT_EQ(LocalY("0-0"), -80);
  EXPECT_FLOAT_EQ(LocalY("0-1"), -140);
  EXPECT_FLOAT_EQ(Y("1"), -200);
  EXPECT_FLOAT_EQ(LocalY("1-0"), -270);
  EXPECT_FLOAT_EQ(content->Size().y, 440);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:1", "1:2", "1:-1", "2:1", "2:2", "2:3", "2:-1"}));
}

TEST_F(ExpandViewTest, HeaderClicksCloseAndOpenGroups) {
  auto* v = Groups(1, true);
  v->ShowList("2|3");
  calls.clear();
  const int parkedBefore = v->PooledCount();
  TapCell("1");  // group 2's header, through the button it got
  EXPECT_FLOAT_EQ(content->Size().y, 260);
  EXPECT_EQ(v->PooledCount(), parkedBefore + 3);
  EXPECT_FALSE(v->ExpandInfos()[1].isExpand);
  EXPECT_EQ(calls, (std::vector<std::string>{"2:-1"}));
  TapCell("1");
  EXPECT_FLOAT_EQ(content->Size().y, 440);
  EXPECT_EQ(calls, (std::vector<std::string>{"2:-1", "2:1", "2:2", "2:3", "2:-1"}));  // rendered afresh
  EXPECT_EQ(buttons, (std::vector<int>{-2, 2}));  // the new state: true right after expanding
  // Closing the first group moves the second one up.
  TapCell("0");
  EXPECT_FLOAT_EQ(Y("1"), -80);
  EXPECT_FLOAT_EQ(LocalY("1-0"), -150);
  EXPECT_THROW(v->OnClickExpand(3), std::out_of_range);
}

TEST_F(ExpandViewTest, GroupsEndingInPartLinesKeepHeadersClear) {
  auto* v = Groups(2, true);
  v->ShowList("1|1|1");
  // Each group takes one whole line: header 2 sits below group 2's cell (at -210, 50 high).
  EXPECT_FLOAT_EQ(LocalY("1-0"), -210);
  EXPECT_FLOAT_EQ(Y("2"), -(120 + 30 + 120));
  EXPECT_FLOAT_EQ(content->Size().y, 3 * 60 + 3 * 70);
}

TEST_F(ExpandViewTest, StatesSurviveTheSameGroupCountAndEveryListSetsTheLength) {
  auto* v = Groups(1, true);
  v->ShowList("2|3");
  v->OnClickExpand(1);
  v->ShowList("2|5");
  EXPECT_FALSE(v->ExpandInfos()[0].isExpand);  // kept
  EXPECT_FLOAT_EQ(content->Size().y, 5 * 60 + 2 * 70);
  v->ShowList("4");  // a new group count: fresh states
  EXPECT_TRUE(v->ExpandInfos()[0].isExpand);
  EXPECT_FLOAT_EQ(content->Size().y, 4 * 60 + 70);
  EXPECT_EQ(v->PooledButtonCount() + 1, 2);  // one header live, one parked
  EXPECT_THROW(v->ShowList("2|x"), std::invalid_argument);
  EXPECT_TRUE(v->ExpandInfos()[0].isExpand);  // a bad text changes nothing
}

TEST_F(ExpandViewTest, ScrollingFetchesCellsOfOpenGroups) {
  auto* v = Groups(1, true);
  v->ShowList("20");
  const int live = static_cast<int>(v->ExpandInfos()[0].cellInfos.size());
  ASSERT_EQ(live, 20);
  EXPECT_EQ(Named("0-12"), nullptr);  // far below the view
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  ASSERT_NE(Named("0-19"), nullptr);
  EXPECT_TRUE(Named("0-19")->ActiveSelf());
  EXPECT_EQ(calls.back(), "1:20");
}

}  // namespace
