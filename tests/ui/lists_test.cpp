// The pooled scroll list, the drop list and the tab group, over templates
// built in the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing.h"
#include "tests/ui/ui_input_support.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "ui/drop_list.h"
#include "ui/tab_group.h"
#include "ui/ui_scroll_view.h"

namespace {

using engine::SceneObject;
using engine::UIRect;

// Runs three list widgets over small templates made of plain rectangles: a scroll list that parks
// and reuses its cells, a drop list that lays options out in rows and animates its height, and a
// tab group that either clones a template or takes the children already placed. Each fixture wires
// the widget's fields first and only then initialises it, because the widgets read their templates
// at that moment. Fill callbacks record indexes or objects, so the tests can compare which items
// were rendered, in what order, and whether old objects came back.
SceneObject* Rect(const std::string& name, SceneObject* parent, float height = 40) {
  SceneObject* o = SceneObject::Create<UIRect>(name, parent);
  UIRect::Of(o)->SetSizeDelta({100, height});
  return o;
}

// A chooser item: children "img_choose", "img_normal" and the text "name".
SceneObject* Item(const std::string& name, SceneObject* parent) {
  SceneObject* o = Rect(name, parent);
  // The two marks carry no graphic; the tests only read whether they are active.
  Rect("img_choose", o);
  Rect("img_normal", o);
  Rect("name", o)->Add<engine::Text>()->SetText(name);
  return o;
}

class ScrollViewTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject* root = Rect("list", nullptr);
    content = Rect("content", root);
    // Clones inherit this text, which the fill callback writes the index into.
    Rect("cell", content)->Add<engine::Text>();
    view = root->Add<UIScrollView>();
    view->m_Content = content;
    // Init takes the content's first child as the template and moves it under the pool parent, so
    // both the content and its cell must exist by now.
    view->Init([this](int index, SceneObject* cell) {
      rendered.push_back(index);
      cell->Get<engine::Text>()->SetText(std::to_string(index));
    });
  }
  // Plain pointers, so that whole lists can be compared for identity and not just for length.
  std::vector<SceneObject*> Cells() const {
    std::vector<SceneObject*> out;
    for (const auto& c : view->Cells()) out.push_back(c.Get());
    return out;
  }

  SceneObject* content = nullptr;
  UIScrollView* view = nullptr;
  std::vector<int> rendered;
};

TEST_F(ScrollViewTest, CellsArePooledLastParkedFirst) {
  SceneObject* templ = view->m_CellGameObject.Get();
  ASSERT_NE(templ, nullptr);  // the content's first child
  EXPECT_FALSE(templ->ActiveSelf());
  EXPECT_EQ(templ->Parent(), view->poolParent.Get());
  EXPECT_EQ(view->poolParent->Name(), "poolParent");

  // The pool holds no cells yet, so three clones are made; the template itself is never shown as a
  // cell.
  view->ShowList(3);
  EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
  std::vector<SceneObject*> first = Cells();
  ASSERT_EQ(first.size(), 3u);
  for (SceneObject* c : first) {
    EXPECT_EQ(c->Parent(), content);
    EXPECT_TRUE(c->ActiveSelf());
  }
  EXPECT_EQ(first[2]->Get<engine::Text>()->GetText(), "2");

  rendered.clear();
  view->ShowList(1);  // parks cell 2, then cell 1 (on top)
  EXPECT_EQ(rendered, (std::vector<int>{0}));
  EXPECT_EQ(view->PooledCount(), 2);
  EXPECT_FALSE(first[1]->ActiveSelf());
  EXPECT_EQ(first[1]->Parent(), view->poolParent.Get());
  // The pool is a stack holding cell 2 with cell 1 on top, so growing to two cells brings back
  // cell 1 in its old place.
  view->ShowList(2);
  EXPECT_EQ(Cells(), (std::vector<SceneObject*>{first[0], first[1]}));

  view->ShowList(-5);  // as 0
  EXPECT_EQ(view->Count(), 0);
  EXPECT_TRUE(Cells().empty());
  // The two live cells join the one still parked: 2 + 1 = 3.
  EXPECT_EQ(view->PooledCount(), 3);

  view->ShowList(2);
  rendered.clear();
  view->UpdateCell(1);
  view->UpdateCell(2);  // beyond the cells: nothing
  view->UpdateCell(-1);
  EXPECT_EQ(rendered, (std::vector<int>{1}));
}

TEST_F(ScrollViewTest, DisposeAllParksTheCellsSoASecondInitStartsClean) {
  view->ShowList(3);
  std::vector<SceneObject*> old = Cells();
  view->DisposeAll();
  EXPECT_TRUE(Cells().empty());
  for (SceneObject* c : old) EXPECT_FALSE(c->ActiveSelf());
  rendered.clear();
  // The offset of 10 tells this callback from the first one, so a leftover handler would show up
  // as 0 and 1.
  view->Init([this](int index, SceneObject*) { rendered.push_back(index + 10); });
  view->ShowList(2);
  EXPECT_EQ(rendered, (std::vector<int>{10, 11}));
  // Parking runs from the last cell to the first. That leaves cell 0 on top, and the order of the
  // cells survives.
  EXPECT_EQ(Cells(), (std::vector<SceneObject*>{old[0], old[1]}));  // last parked (cell 0) first
  int shown = 0;
  // Counting active children catches an old cell left visible under the content, which the Cells()
  // list alone would not reveal.
  for (SceneObject* c : content->Children()) shown += c->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
}

// Both Init and ShowList must get by without a template: each logs its own message, and the list
// stays empty.
TEST_F(ScrollViewTest, AMissingTemplateIsLoggedNotCloned) {
  SceneObject* bare = Rect("bare", nullptr);
  auto* empty = bare->Add<UIScrollView>();
  empty->m_Content = Rect("content", bare);
  empty->Init([](int, SceneObject*) {});
  EXPECT_TRUE(log().Contains("no cell template"));
  empty->ShowList(2);
  EXPECT_EQ(empty->Cells().size(), 0u);
  EXPECT_TRUE(log().Contains("no cell template to clone"));
}

// The drop button and the mask are pressed through the input module.
class DropListTest : public uitest::UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    SceneObject* root = Element("drop", {400, 300}, {100, 40}, nullptr, false);
    // The object stays inactive while the references are filled in, so the list starts in the
    // frame below with all of them set.
    root->SetActive(false);
    list = root->Add<DropList>();
    // This object is not assigned to the list; the list finds it by itself, which a later check on
    // options relies on.
    Rect("options", Rect("drop_box", root));
    // Height 0 is the closed state that the opening animation grows from.
    list->content = Rect("content", root, 0);
    list->row = Rect("row", list->content.Get());
    list->optionItem = Item("option", root);
    list->btnDropClick = Element("btn", {100, 100}, {60, 30}, root)->Add<engine::Button>();
    // The mask sits far from the button, so a tap on one cannot hit the other.
    list->btnMask = Element("mask", {700, 500}, {60, 30}, root);
    list->btnMask->Add<engine::Button>();
    list->curChooseText = Rect("caption", root)->Add<engine::Text>();
    list->imageArrow = Rect("arrow", root)->Add<engine::Image>();
    list->defaultChooseText = "请选择";
    root->SetActive(true);
    Frame();  // the drop list starts
  }
  // The height on screen at this moment, which moves during the animation; list->height is the
  // full height it opens to.
  float Height() const { return UIRect::Of(list->content.Get())->GetRect().height; }
  float Arrow() const { return list->imageArrow->GetTransform()->LocalScale().y; }
  void Init(int count, int columns) {
    filled.clear();
    list->InitDropListOptions(count, columns, [this](SceneObject* option, int index) -> SceneObject* {
      filled.push_back(index);
      // The caption is later copied from this text, so the option texts must differ by index.
      option->FindChild("name")->Get<engine::Text>()->SetText("opt" + std::to_string(index));
      return nullptr;
    });
  }

  DropList* list = nullptr;
  std::vector<int> filled;
};

TEST_F(DropListTest, OptionsAreLaidOutInRowsAndTheOpenHeightFollows) {
  EXPECT_FALSE(list->content->ActiveSelf());
  EXPECT_NE(list->options.Get(), nullptr);
  Init(5, 2);
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
  // Five options in two columns fill rows of 2, 2 and 1.
  ASSERT_EQ(list->rows.size(), 3u);
  EXPECT_EQ(list->rows[0]->ChildCount(), 2);
  EXPECT_EQ(list->rows[2]->ChildCount(), 1);
  // Three rows of 40 plus a fixed 30 give 150.
  EXPECT_FLOAT_EQ(list->height, 3 * 40 + 30);
  EXPECT_FLOAT_EQ(Height(), 150);
  EXPECT_FALSE(list->optionItem->ActiveSelf());
  EXPECT_FALSE(list->row->ActiveSelf());
  // Option 4 falls in row 4 / 2 = 2.
  EXPECT_EQ(list->GetItem(4)->Parent(), list->rows[2].Get());
  EXPECT_THROW(list->GetItem(5), std::out_of_range);

  // A reference that reads null once the object is destroyed, which makes the delayed removal
  // visible.
  engine::Ref<SceneObject> oldRow = list->rows[0];
  Init(4, 0);  // no columns: no rows, and the older rows go at the frame's end
  EXPECT_TRUE(filled.empty());
  EXPECT_TRUE(list->rows.empty());
  EXPECT_FLOAT_EQ(list->height, 30);
  Frame();
  EXPECT_EQ(oldRow.Get(), nullptr);
  EXPECT_EQ(list->content->ChildCount(), 1);  // only the row template is left

  Init(-3, 2);  // a negative count counts as 0
  EXPECT_TRUE(list->rows.empty());
  EXPECT_THROW(list->GetItem(0), std::out_of_range);
}

TEST_F(DropListTest, TheDropButtonOpensAndClosesAndTheMaskCloses) {
  Init(2, 2);
  SceneObject* button = list->btnDropClick->GetSceneObject();
  Tap(button);  // open
  // Opening shows the content at once, and only its height takes time.
  EXPECT_TRUE(list->content->ActiveSelf());
  EXPECT_FLOAT_EQ(Arrow(), 1);
  // 20 frames of 0.02 s give the animation 0.4 s to finish.
  Frames(20, 0.02);
  // Two options in two columns make one row: 40 + 30 = 70.
  EXPECT_FLOAT_EQ(Height(), 70);
  Tap(button);  // close
  EXPECT_FLOAT_EQ(Arrow(), -1);
  Frames(20, 0.02);
  // The content is switched off at the end of the closing animation, so the frames above are
  // needed before this check.
  EXPECT_FALSE(list->content->ActiveSelf());
  EXPECT_FLOAT_EQ(Height(), 0);

  Tap(button);
  Frames(20, 0.02);
  Tap(list->btnMask.Get());
  Frames(20, 0.02);
  EXPECT_FALSE(list->content->ActiveSelf());
  EXPECT_FALSE(list->options->ActiveSelf());
  EXPECT_FLOAT_EQ(Arrow(), 1);  // the mask leaves the arrow

  Tap(button, engine::kMouseRightId);  // buttons answer the left button only
  EXPECT_FALSE(list->content->ActiveSelf());
  // This tap opens the list again although the mask, not the button, closed it: the open state
  // follows both ways of closing.
  Tap(button);
  Frames(20, 0.02);
  list->Hide();
  EXPECT_FLOAT_EQ(Arrow(), -1);
  Frames(20, 0.02);
  EXPECT_FALSE(list->content->ActiveSelf());
}

TEST_F(DropListTest, ChoosingMarksTheOptionAndSetsTheCaption) {
  list->UpdateChoose();  // before the options exist: the default caption
  EXPECT_EQ(list->curChooseText->GetText(), "请选择");
  Init(3, 3);
  auto mark = [this](int i) { return list->GetItem(i)->FindChild("img_choose")->ActiveSelf(); };
  list->SetCurChoose(1);
  EXPECT_EQ(list->curChooseText->GetText(), "opt1");
  EXPECT_FALSE(mark(0));
  EXPECT_TRUE(mark(1));
  // -1 and 3 lie just outside the valid range 0 to 2.
  for (int outside : {-1, 3}) {
    list->SetCurChoose(outside);
    EXPECT_EQ(list->curChooseText->GetText(), "请选择");
    EXPECT_TRUE(mark(1));  // no mark changes
  }
}

class TabGroupTest : public engine::testing::EngineTest {
 protected:
  TabGroup* Tabs(int children) {
    SceneObject* root = Rect("tabs", nullptr);
    tabs = root->Add<TabGroup>();
    tabs->btnRoot = Rect("root", root);
    for (int i = 0; i < children; ++i) Item("tab" + std::to_string(i), tabs->btnRoot.Get());
    // The first child plays two parts: the template when it is alone, or the first tab when others
    // are placed beside it.
    tabs->btnItem = tabs->btnRoot->Child(0);
    tabs->onCreateItem = [this](SceneObject* tab, int index) { made.push_back(tab); };
    return tabs;
  }

  TabGroup* tabs = nullptr;
  std::vector<SceneObject*> made;
};

TEST_F(TabGroupTest, ClonesTheTemplateWhenItIsTheOnlyChild) {
  Tabs(1)->InitTabBtns(3);
  ASSERT_EQ(made.size(), 3u);
  // Three clones plus the hidden template.
  EXPECT_EQ(tabs->btnRoot->ChildCount(), 4);
  EXPECT_FALSE(tabs->btnItem->ActiveSelf());
  std::vector<SceneObject*> first = made;
  made.clear();
  tabs->InitTabBtns(3);  // the same three, filled again
  EXPECT_EQ(made, first);
  made.clear();
  // By now btnRoot has four children, so deciding again from the child count would take them as
  // placed tabs. The choice made at the first call holds instead.
  tabs->InitTabBtns(5);  // the way stays cloning: two new tabs
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(std::vector<SceneObject*>(made.begin(), made.begin() + 3), first);
  EXPECT_EQ(tabs->btnRoot->ChildCount(), 6);
  EXPECT_NE(made[3], made[4]);
  EXPECT_NE(made[3], tabs->btnItem.Get());

  tabs->SetCurChoose(3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tabs->GetItem(i)->FindChild("img_choose")->ActiveSelf(), i == 3);
    EXPECT_EQ(tabs->GetItem(i)->FindChild("img_normal")->ActiveSelf(), i != 3);
  }
  EXPECT_THROW(tabs->GetItem(5), std::out_of_range);
}

TEST_F(TabGroupTest, TakesThePlacedChildrenAndStopsPastTheLast) {
  Tabs(5)->InitTabBtns(3);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2], tabs->btnRoot->Child(2));
  made.clear();
  tabs->InitTabBtns(5);
  EXPECT_EQ(made[4], tabs->btnRoot->Child(4));
  made.clear();
  tabs->InitTabBtns(7);
  // Tabs 0 to 4 are filled before the missing sixth one is logged, and nothing is cloned to make
  // up the number.
  EXPECT_EQ(made.size(), 5u);
  EXPECT_TRUE(log().Contains("no tab 5 of 7 under btnRoot"));
  EXPECT_EQ(tabs->btnRoot->ChildCount(), 5);
  EXPECT_TRUE(tabs->btnItem->ActiveSelf());  // the first child is a tab here
}

TEST_F(TabGroupTest, DestroyingTheGroupDestroysItsTabs) {
  Tabs(1)->InitTabBtns(2);
  engine::Ref<SceneObject> tab(made[1]);
  // Without a callback the call logs an error instead of failing, and the tabs stay alive for the
  // check below.
  tabs->onCreateItem = nullptr;
  tabs->InitTabBtns(2);
  EXPECT_TRUE(log().Contains("onCreateItem is not set"));
  // Only the component is destroyed here, not its object, so the tabs can go only because the
  // group removes them itself. That removal takes effect within the next frame.
  engine::DestroyImmediate(tabs);
  Frame();
  EXPECT_EQ(tab.Get(), nullptr);
}

}  // namespace
