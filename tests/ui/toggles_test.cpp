// Toggle groups: the radio group, the check-box group's least and most
// counts with overwrite, pointer ids against the chosen pointer event, and
// the group's ordering of its toggles. Presses are injected pointer events
// on the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_input_support.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_check_box_group.h"
#include "ui/toggle/ui_toggle_button.h"

namespace {

using engine::SceneObject;

class ToggleTest : public uitest::UiInputTest {
 protected:
  // A group object with one toggle child per flag (named T1, T2, ...), each
  // a hittable 80 x 40 element in a row with a panel; the group starts on
  // the next frame.
  template <class G>
  G* Group(const std::vector<bool>& on, PointerTrigger select = PointerTrigger::PointerDown) {
    SceneObject* root = Element("group", {400, 300}, {800, 600}, nullptr, false);
    root->SetActive(false);
    G* group = root->Add<G>();
    toggles.clear();
    for (size_t i = 0; i < on.size(); ++i) {
      SceneObject* o = Element("T" + std::to_string(i + 1), {100.0f + 100.0f * i, 300}, {80, 40}, root);
      auto* t = o->Add<UIToggleButton>();
      t->isOn = on[i];
      t->SelectType = select;
      t->owner = group;
      t->panel = Element("panel", {100.0f + 100.0f * i, 200}, {80, 40}, o, false);
      toggles.push_back(t);
    }
    group->OnValueChange->AddListener([this](IUIToggle* t) { changes.push_back(Name(t)); });
    return group;
  }
  template <class G>
  G* Started(G* group) {
    group->GetSceneObject()->SetActive(true);
    Frame();
    return group;
  }
  static std::string Name(IUIToggle* t) { return t ? static_cast<UIToggleButton*>(t)->GetSceneObject()->Name() : "-"; }
  // "T1 T3": the toggles that are on, each checked against its panel.
  std::string On() const {
    std::string out;
    for (UIToggleButton* t : toggles) {
      EXPECT_EQ(t->isOn, t->panel->ActiveSelf()) << t->GetSceneObject()->Name();
      if (t->isOn) out += (out.empty() ? "" : " ") + t->GetSceneObject()->Name();
    }
    return out;
  }
  // Pointer gestures on a toggle: a tap (down, up, click; enter for the
  // mouse), or the mouse moving onto it and off again (enter, exit).
  enum class Gesture { Tap, HoverInOut };
  void Do(Gesture g, UIToggleButton* t, int pointerId = engine::kMouseLeftId) {
    if (g == Gesture::Tap) {
      Tap(t->GetSceneObject(), pointerId);
    } else {
      MoveTo(CentreOf(t->GetSceneObject()), pointerId);
      MoveTo({790, 590}, pointerId);
    }
  }

  std::vector<UIToggleButton*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, RadioGroupKeepsExactlyOneOn) {
  auto* g = Started(Group<UIToggleGroup>({true, false, false}));
  EXPECT_EQ(On(), "T1");
  EXPECT_EQ(Name(g->CurrentToggle()), "T1");
  Do(Gesture::Tap, toggles[1]);
  EXPECT_EQ(On(), "T2");
  EXPECT_EQ(Name(g->CurrentToggle()), "T2");
  EXPECT_EQ(Name(g->PreToggle()), "T1");
  Do(Gesture::Tap, toggles[1]);  // the one on: nothing changes
  EXPECT_EQ(On(), "T2");
  EXPECT_EQ(Name(g->PreToggle()), "T1");
  EXPECT_EQ(changes, (std::vector<std::string>{"T2"}));

  Fresh();
  Started(Group<UIToggleGroup>({false, false, false}));
  EXPECT_EQ(On(), "T1");  // item 0 is the default
}

TEST_F(ToggleTest, OnlyTheChosenEventOfTheMouseOrFirstTouchSwitches) {
  struct Case {
    PointerTrigger select;
    Gesture gesture;
    int pointerId;
    bool selectAble;
    bool switches;
  };
  using P = PointerTrigger;
  const std::vector<Case> cases = {
      {P::PointerDown, Gesture::Tap, -1, true, true},         // mouse
      {P::PointerDown, Gesture::Tap, 0, true, true},          // first touch
      {P::PointerDown, Gesture::Tap, 1, true, false},         // second touch
      {P::PointerUp, Gesture::Tap, -1, true, true},
      {P::PointerClick, Gesture::Tap, -2, true, true},        // the right button
      {P::PointerClick, Gesture::Tap, 1, true, false},
      {P::PointerEnter, Gesture::HoverInOut, -1, true, true},
      {P::PointerExit, Gesture::HoverInOut, -1, true, true},
      {P::PointerDown, Gesture::HoverInOut, -1, true, false},  // another event
      {P::PointerUp, Gesture::Tap, 0, false, false},           // not selectable
      {P::None, Gesture::Tap, -1, true, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Fresh();
    Started(Group<UIToggleGroup>({true, false}, cases[i].select));
    toggles[1]->SetSelectAble(cases[i].selectAble);
    Do(cases[i].gesture, toggles[1], cases[i].pointerId);
    EXPECT_EQ(On(), cases[i].switches ? "T2" : "T1") << "case " << i;
  }
}

TEST_F(ToggleTest, CheckBoxGroupHoldsItsLeastAndMostCounts) {
  auto make = [this](std::vector<bool> on, bool overwrite) {
    Fresh();
    auto* g = Group<UICheckBoxGroup>(on);
    g->isRadio = false;
    g->m_checkMin = 1;
    g->m_checkMax = 2;
    g->canOverWrite = overwrite;
    return Started(g);
  };
  make({true, true, true}, true);
  EXPECT_EQ(On(), "T1 T2");  // pass 1 switches T3 off

  auto* g = make({false, false, false}, false);
  EXPECT_EQ(On(), "T1");  // pass 2 switches T1 on
  g->SetToggleOn(toggles[1]);
  EXPECT_EQ(On(), "T1 T2");
  g->SetToggleOn(toggles[2]);  // at the most, no overwrite: refused
  EXPECT_EQ(On(), "T1 T2");
  g->canOverWrite = true;
  g->SetToggleOn(toggles[2]);  // replaces the current toggle
  EXPECT_EQ(On(), "T1 T3");
  EXPECT_EQ(changes, (std::vector<std::string>{"T2", "T3"}));

  g->SetToggleOff(toggles[2]);
  EXPECT_EQ(On(), "T1");
  g->SetToggleOff(toggles[0]);  // exactly the least on: stays
  EXPECT_EQ(On(), "T1");

  // Started at the most with nothing selected since: the last toggle left on
  // is recorded as current, so an overwrite keeps the count at the most.
  g = make({true, true, false}, true);
  EXPECT_EQ(Name(g->CurrentToggle()), "T2");
  g->SetToggleOn(toggles[2]);
  EXPECT_EQ(On(), "T1 T3");
  EXPECT_EQ(g->GetToggleOnCount(), 2);

  g->NotifyToggleOn(toggles[1]);
  EXPECT_EQ(On(), "T2");
  EXPECT_EQ(Name(g->CurrentToggle()), "T3");  // NotifyToggleOn leaves the current toggle
}

TEST_F(ToggleTest, CheckBoxGroupInRadioModeRecordsItsCurrentToggle) {
  auto* g = Started(Group<UICheckBoxGroup>({false, true, true}));
  EXPECT_EQ(On(), "T2");
  EXPECT_EQ(Name(g->CurrentToggle()), "T2");
  Do(Gesture::Tap, toggles[0]);
  EXPECT_EQ(On(), "T1");
  EXPECT_EQ(Name(g->PreToggle()), "T2");
}

TEST_F(ToggleTest, LookUpsByIdAndIndexAndTheCheckedList) {
  auto* g = Started(Group<UICheckBoxGroup>({false, false, false}));
  g->isRadio = false;
  g->m_checkMax = 3;
  g->SetCheckMax(3);
  g->SetToggleOnById(0);  // every toggle button's id is 0: the first
  g->SetToggleOnById(1);
  EXPECT_EQ(On(), "T1");
  g->SetToggleOnByIndex(-1);  // a negative index selects nothing
  g->SetToggleOnByIndex(3);
  EXPECT_EQ(On(), "T1");
  g->SetToggleOnByIndex(2);
  EXPECT_EQ(On(), "T1 T3");
  std::vector<IUIToggle*> checked = g->GetAllChecked();
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_EQ(Name(checked[0]), "T1");
  EXPECT_EQ(Name(checked[1]), "T3");
  checked.clear();
  EXPECT_EQ(g->GetAllChecked().size(), 2u);  // a new list each time
  EXPECT_EQ(g->GetToggleOffCount(), 1);

  g->UncheckAll();
  EXPECT_EQ(On(), "");
  EXPECT_EQ(g->CurrentToggle(), nullptr);
  g->ToggleAll(false);  // i < checkMax (3): all
  EXPECT_EQ(On(), "T1 T2 T3");
  g->SetCheckMax(1);
  g->ToggleAll(false);
  EXPECT_EQ(On(), "T1");
  g->ToggleAll(true);
  EXPECT_EQ(On(), "T1 T2 T3");
  toggles[1]->SetIsOn(false);  // the flag alone; UpdateToggleState re-applies the panels
  EXPECT_TRUE(toggles[1]->panel->ActiveSelf());
  g->UpdateToggleState();
  EXPECT_FALSE(toggles[1]->panel->ActiveSelf());
}

TEST_F(ToggleTest, ItemsFollowSiblingOrderAndDestroyedTogglesAreSkipped) {
  auto* g = Group<UIToggleGroup>({false, false, false});
  // Registration follows creation order; the start sorts by sibling index.
  toggles[2]->GetSceneObject()->SetSiblingIndex(0);
  g = Started(g);
  ASSERT_EQ(g->items.size(), 3u);
  EXPECT_EQ(Name(g->items[0].Get()), "T3");
  EXPECT_EQ(Name(g->items[1].Get()), "T1");
  EXPECT_EQ(On(), "T3");  // item 0 is the default

  engine::DestroyImmediate(toggles[1]->GetSceneObject());
  toggles.erase(toggles.begin() + 1);
  EXPECT_EQ(g->GetToggleOnCount(), 1);
  EXPECT_EQ(g->GetToggle(2), nullptr);  // its place reads as empty
  g->SetToggleOnByIndex(2);
  g->RemoveToggle(toggles[1]);
  EXPECT_EQ(g->items.size(), 2u);
}

TEST_F(ToggleTest, AToggleWithoutAGroupReportsIt) {
  SceneObject* o = Element("lonely", {400, 300}, {80, 40});
  auto* t = o->Add<UIToggleButton>();
  EXPECT_THROW(t->Click(), std::runtime_error);
  Tap(o);  // logged by the dispatch, nothing else
  EXPECT_TRUE(log().Contains("has no owner group"));
  EXPECT_FALSE(t->isOn);
}

}  // namespace
