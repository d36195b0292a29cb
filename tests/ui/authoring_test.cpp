// The widgets as descriptions write them and live clones copy them: fields
// set from a template text, references by path, and the copies' references
// pointing into the copy.
#include <gtest/gtest.h>

#include "platform/engine/clone.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/testing.h"
#include "scene/args_binder.h"
#include "scene/scene_components.h"
#include "ui/drop_list.h"
#include "ui/toggle/iui_group.h"
#include "ui/toggle/ui_toggle_button.h"
#include "ui/ui_components.h"

namespace {

using engine::SceneObject;

// Descriptions name their components by string, such as "UIToggleGroup" or "ArgsBinder", so both
// sets are registered here before a test body reads one.
class WidgetAuthoringTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui::RegisterComponents();
    scene::RegisterComponents();
  }
  // For descriptions that must parse. It checks with EXPECT because gtest's ASSERT macros need a
  // function returning void. A test that expects a failure calls FromJson itself.
  static engine::Template Made(const char* json) {
    auto t = engine::Template::FromJson(json);
    EXPECT_TRUE(t.has_value());
    return *t;
  }
};

TEST_F(WidgetAuthoringTest, ADescribedToggleGroupClonesWithItsReferencesInTheCopy) {
  // The owner of a names a type and the owner of b gives none, yet both must resolve to the group
  // on the root. The panel paths start at the root, not at the button, which tells the two
  // children named check apart.
  engine::Template t = Made(R"({
    "name": "group", "components": [{"type": "UIToggleGroup"}],
    "children": [
      {"name": "a", "components": [{"type": "UIToggleButton", "SelectType": 2, "SelectAble": false,
         "owner": {"component": "", "type": "UIToggleGroup"}, "panel": {"object": "a/check"}}],
       "children": [{"name": "check"}]},
      {"name": "b", "components": [{"type": "UIToggleButton", "isOn": true,
         "owner": {"component": ""}, "panel": {"object": "b/check"}}],
       "children": [{"name": "check"}]}]})");
  SceneObject* first = t.Clone();
  ASSERT_NE(first, nullptr);
  // Copied from the live first object rather than from the template, so references that are
  // already resolved have to be redirected into the new copy.
  SceneObject* second = engine::Instantiate(first);
  Frame();  // the groups start
  // Each copy is compared with its own group and children. A reference in second that still
  // pointed into first would fail here.
  for (SceneObject* copy : {first, second}) {
    auto* group = copy->Get<UIToggleGroup>();
    auto* a = copy->FindChild("a")->Get<UIToggleButton>();
    auto* b = copy->FindChild("b")->Get<UIToggleButton>();
    EXPECT_EQ(a->owner.Get(), group);
    EXPECT_EQ(b->owner.Get(), group);
    EXPECT_EQ(a->panel.Get(), copy->FindByPath("a/check"));
    // The description gives the enum as its number, 2.
    EXPECT_EQ(a->SelectType, PointerTrigger::PointerClick);
    EXPECT_FALSE(a->SelectAble());
    ASSERT_EQ(group->items.size(), 2u);
    EXPECT_EQ(group->CurrentToggle(), b);  // the one on at start
    // The description sets no active state on check. It is hidden because a is not the toggle that
    // is on.
    EXPECT_FALSE(copy->FindByPath("a/check")->ActiveSelf());
  }
}

TEST_F(WidgetAuthoringTest, ADescribedDropListFindsItsPartsAndArgumentsKeepTheirObjects) {
  // The described index 4 lies beyond the two options made later, and no options field is given.
  engine::Template t = Made(R"({
    "name": "drop", "rect": {"sizeDelta": [200, 40]},
    "components": [
      {"type": "DropList", "optionItem": {"object": "option"}, "content": {"object": "content"},
       "row": {"object": "content/row"}, "btnDropClick": {"component": "btn", "type": "Button"},
       "curChooseText": {"component": "btn", "type": "Text"}, "defaultChooseText": "pick", "curChooseIndex": 4},
      {"type": "ArgsBinder", "ValueArgs": [{"name": "speed", "value": "3"}],
       "ObjectArgs": [{"name": "body", "value": {"object": "content"}}, {"name": "none", "value": null}]}],
    "children": [
      {"name": "drop_box", "rect": {}, "children": [{"name": "options", "rect": {}}]},
      {"name": "btn", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Text"}]},
      {"name": "content", "rect": {"sizeDelta": [200, 0]}, "children": [{"name": "row", "rect": {"sizeDelta": [200, 30]}}]},
      {"name": "option", "rect": {}, "children": [{"name": "img_choose", "rect": {}}, {"name": "name", "rect": {},
         "components": [{"type": "Text", "text": "x"}]}]}]})");
  // The list is a copy of a copy, so its references have been moved twice by the time they are
  // checked.
  SceneObject* copy = engine::Instantiate(t.Clone());
  Frame();
  auto* list = copy->Get<DropList>();
  EXPECT_EQ(list->content.Get(), copy->FindChild("content"));
  EXPECT_EQ(list->btnDropClick.Get(), copy->FindChild("btn")->Get<engine::Button>());
  EXPECT_EQ(list->curChooseIndex, 4);
  // No described field sets this, so the list has to find the object itself by the end of the
  // first frame.
  EXPECT_NE(list->options.Get(), nullptr);
  // No options have been made yet, so the default text shows in spite of the index 4.
  list->UpdateChoose();
  EXPECT_EQ(list->curChooseText->GetText(), "pick");
  list->InitDropListOptions(2, 1, nullptr);
  // Two options at the described row height of 30 make 60, and a further 30 gives 90.
  EXPECT_FLOAT_EQ(list->height, 2 * 30 + 30);
  list->SetCurChoose(1);
  // The text comes from the option's name child and replaces "pick".
  EXPECT_EQ(list->curChooseText->GetText(), "x");

  auto* args = copy->Get<ArgsBinder>();
  EXPECT_EQ(args->GetArgValue("speed", "0"), "3");
  EXPECT_EQ(args->GetObjectArgValue("body"), copy->FindChild("content"));  // the copy's own
  EXPECT_EQ(args->GetObjectArgValue("none"), nullptr);
  // The entry with a null value still counts, which the null result above could not show by
  // itself.
  EXPECT_EQ(args->GetObjectArgCount(), 2);
}

TEST_F(WidgetAuthoringTest, AWrongFieldNamesTheWidgetAndBuildsNothing) {
  // The bad reference may be refused by the parse or by the clone. Both end in a null object here,
  // and the log must name the field at fault.
  auto t = engine::Template::FromJson(R"({"name": "bad", "components": [{"type": "UIToggleButton", "owner": {"object": "nowhere"}}]})");
  SceneObject* made = t ? t->Clone() : nullptr;
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(log().Contains("owner"));
}

}  // namespace
