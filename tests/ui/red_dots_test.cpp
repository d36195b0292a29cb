// Red dots: counts per id, badges watching one or several ids, the display
// cap, manual hide, groups and auto-registration of inactive badges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing.h"
#include "platform/engine/ui/graphic.h"
#include "ui/red_dot/auto_register_red_item.h"
#include "ui/red_dot/red_dot_group.h"
#include "ui/red_dot/red_dot_item.h"
#include "ui/red_dot/red_dot_manager.h"

namespace {

using engine::SceneObject;

class RedDotTest : public engine::testing::EngineTest {
 protected:
  // A badge watching id and more; its badge object is the child "dot", its
  // count text the child "count". Fields are set before its creation step.
  RedDotItem* Badge(int id, std::vector<int> more = {}, bool anyShow = true, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create("badge", parent);
    o->SetActive(false);
    auto* badge = o->Add<RedDotItem>();
    badge->functionId = id;
    badge->functionIds = std::move(more);
    badge->IsAnyShow = anyShow;
    badge->redObj = SceneObject::Create("dot", o);
    badge->txt_count = SceneObject::Create("count", o)->Add<engine::Text>();
    badge->OnValueChange.AddListener([this](RedDotItem*) { ++events; });
    o->SetActive(true);
    return badge;
  }
  static bool Shown(RedDotItem* b) { return b->redObj->ActiveSelf(); }
  static std::string Text(RedDotItem* b) { return b->txt_count->GetText(); }
  RedDotManager& M() { return *RedDotManager::Singleton(); }

  int events = 0;
};

TEST_F(RedDotTest, BadgesShowTheSumOfTheirIdsCappedForDisplay) {
  struct Case {
    std::vector<int> ids;  // first is the main id
    std::vector<int> counts;
    bool anyShow;
    bool shown;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{1, 2}, {3, 0}, true, true, "3"},     // any id with items shows
      {{1, 2}, {3, 0}, false, false, "3"},   // "every id" mode: id 2 has none
      {{1, 2}, {3, 4}, false, true, "7"},
      {{1}, {150}, true, true, "99"},        // the display cap
      {{0, 3}, {5, 2}, true, true, "2"},     // ids of 0 or below are not watched
      {{1}, {0}, true, false, ""},           // nothing pending: hidden, text untouched
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    engine::ResetForTests();
    events = 0;
    RedDotItem* badge = Badge(c.ids[0], std::vector<int>(c.ids.begin() + 1, c.ids.end()), c.anyShow);
    for (size_t k = 0; k < c.ids.size(); ++k) M().SetRed(c.ids[k], c.counts[k]);
    EXPECT_EQ(Shown(badge), c.shown) << "case " << i;
    EXPECT_EQ(Text(badge), c.text) << "case " << i;
  }
}

TEST_F(RedDotTest, AddRedRefusesNonPositiveCountsAndEventsFollowVisibleUpdates) {
  RedDotItem* badge = Badge(5);
  EXPECT_FALSE(Shown(badge));
  EXPECT_EQ(events, 0);
  M().AddRed(5, 0);
  M().AddRed(5, -3);
  EXPECT_EQ(M().GetRedInfo(5)->count, 0);
  M().AddRed(5);
  EXPECT_EQ(M().GetRedInfo(5)->count, 1);
  EXPECT_TRUE(Shown(badge));
  EXPECT_EQ(events, 1);
  M().AddRed(5, 2, /*updateView=*/false);
  EXPECT_EQ(Text(badge), "1");  // not refreshed
  M().RemoveRed(5, 10);
  EXPECT_EQ(M().GetRedInfo(5)->count, 0);
  EXPECT_FALSE(Shown(badge));
  EXPECT_EQ(events, 1);  // hiding fires nothing
}

TEST_F(RedDotTest, ManualHideLastsUntilNewItemsArrive) {
  RedDotItem* badge = Badge(7);
  M().AddRed(7, 2);
  ASSERT_TRUE(Shown(badge));
  M().SetManualHide(7);
  EXPECT_TRUE(M().IsManualHide(7));
  EXPECT_FALSE(Shown(badge));
  M().RemoveRed(7, 1);  // lowering keeps the hide
  EXPECT_FALSE(Shown(badge));
  M().AddRed(7, 1);  // new items end it
  EXPECT_FALSE(M().IsManualHide(7));
  EXPECT_TRUE(Shown(badge));
  EXPECT_EQ(Text(badge), "2");

  M().SetManualHide(7);
  M().SetRed(7, 2);  // the same count: nothing happens, the hide stays
  EXPECT_TRUE(M().IsManualHide(7));
  M().RemoveRed(7, 2);  // down to 0, still hidden
  M().ResetRed(7);  // count already 0: the flag is not cleared
  EXPECT_TRUE(M().IsManualHide(7));
  M().SetRed(7, 4);
  M().SetManualHide(7);
  M().ResetRed(7);
  EXPECT_FALSE(M().IsManualHide(7));

  M().SetRedDotManualHide(nullptr);  // without a handler nothing is hidden
  M().SetManualHide(7);
  EXPECT_FALSE(M().IsManualHide(7));
}

TEST_F(RedDotTest, RegistrationAndDestroyedBadges) {
  RedDotItem* a = Badge(1);
  RedDotItem* b = Badge(1);
  RedDotItem* c = Badge(2);
  EXPECT_EQ(M().redItems.size(), 3u);
  M().RemoveRedItem(b);
  M().RemoveRedItem(b);  // not registered any more: nothing
  M().AddRed(1, 3);
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(Shown(b));  // refreshes no longer reach it
  M().AddRedItem(b);
  M().AddRedItem(b);  // a repeat is ignored
  EXPECT_TRUE(Shown(b));
  EXPECT_EQ(M().GetRedInfo(1)->items().size(), 2u);

  // A destroyed badge leaves the manager and its records.
  engine::DestroyImmediate(a->GetSceneObject());
  EXPECT_EQ(M().redItems.size(), 2u);
  EXPECT_EQ(M().GetRedInfo(1)->items().size(), 1u);
  M().AddRed(2, 1);
  M().SetManualHide(2);
  M().ResetAllRedDotCount();
  EXPECT_FALSE(Shown(b));
  EXPECT_FALSE(Shown(c));
  EXPECT_FALSE(M().IsManualHide(2));
  EXPECT_EQ(M().GetRedInfo(1)->count, 0);
}

TEST_F(RedDotTest, AutoRegisterCountsBadgesOnInactiveObjects) {
  SceneObject* panel = SceneObject::Create("panel");
  panel->SetActive(false);
  RedDotItem* hidden = Badge(9, {}, true, SceneObject::Create("holder", panel));
  hidden->GetSceneObject()->Parent()->SetActive(false);
  EXPECT_TRUE(M().redItems.empty());  // its creation step has not run
  M().AddRed(9, 4);
  panel->SetActive(true);  // the panel's children stay inactive below "holder"
  EXPECT_TRUE(M().redItems.empty());
  auto* reg = panel->Add<AutoRegisterRedItem>();
  EXPECT_EQ(reg->Items.size(), 1u);
  EXPECT_EQ(M().redItems.size(), 1u);
  EXPECT_EQ(Text(hidden), "4");
}

TEST_F(RedDotTest, BadgeListenersMayAddCountsDuringARefresh) {
  RedDotItem* a = Badge(3);
  RedDotItem* b = Badge(4);
  a->OnValueChange.AddListener([this](RedDotItem*) { M().AddRed(4, 1); });
  M().AddRed(3, 1);
  EXPECT_TRUE(Shown(b));
  EXPECT_EQ(Text(b), "1");
}

TEST_F(RedDotTest, GroupsReportTheirSetUpErrorsAndFollowTheirItems) {
  SceneObject* g = SceneObject::Create("tabs");
  auto* group = g->Add<RedDotGroup>();
  EXPECT_TRUE(log().Contains("tabs ： 没有指定红点对象 "));
  SceneObject* self = SceneObject::Create("self");
  self->SetActive(false);
  self->Add<RedDotGroup>()->redObj = self;
  self->SetActive(true);
  EXPECT_TRUE(log().Contains("self ： 红点对象不能指定自己，否则，隐藏之后 不会再次显示 "));

  SceneObject* dot = SceneObject::Create("dot");
  SceneObject* x = SceneObject::Create("x");
  SceneObject* y = SceneObject::Create("y");
  group->SetRedObj(dot);
  group->AddItem(x);
  group->AddItem(y);
  group->AddItem(x);
  EXPECT_EQ(group->items.size(), 2u);
  x->SetActive(false);
  y->SetActive(false);
  Frames(3, 0.25);  // 0.75 s: not yet
  EXPECT_TRUE(dot->ActiveSelf());
  Frame(0.25);
  EXPECT_FALSE(dot->ActiveSelf());
  y->SetActive(true);
  group->UpdateState();
  EXPECT_TRUE(dot->ActiveSelf());
  group->RemoveItem(x);  // the last entry moves into its place
  ASSERT_EQ(group->items.size(), 1u);
  EXPECT_EQ(group->items[0].Get(), y);
}

}  // namespace
