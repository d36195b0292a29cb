// The guide's simulated clicks through the tutorial blocker, and the check
// for presses outside a set of objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui/button.h"
#include "tests/ui/ui_input_support.h"
#include "ui/buttons/button_ex.h"
#include "ui/click_through.h"
#include "ui/guide/mouse_simulator.h"
#include "ui/guide/not_click_check.h"

namespace {

using engine::SceneObject;

// Checks two sides of the tutorial guide: clicks sent at a screen point, and presses that land
// outside a set of objects. Buttons record their names in clicks, and since they share one spot
// the stacking decides which is found first. The simulated click passes its candidates through two
// callbacks supplied by the test, while the outside check runs on real pointer input and needs a
// frame to pass after each change.
class GuideInputTest : public uitest::UiInputTest {
 protected:
  // Every button covers the same 100 x 100 square, so a later one lies over an earlier one and is
  // met first by a click at (400, 300).
  SceneObject* ButtonAt(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = Element(name, {400, 300}, {100, 100}, parent);
    o->Add<engine::Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
    return o;
  }
  std::vector<std::string> clicks;
  std::vector<std::string> asked;
};

TEST_F(GuideInputTest, ClickAtTable) {
  struct Case {
    const char* what;
    std::function<void()> build;
    // True makes the simulator give up before it looks at any candidate: "valid first" differs
    // from "blocker" only here, and nothing is clicked.
    bool validFirst;   // the first question's answer
    bool penetrate;
    const char* refuse;  // a name the second question refuses
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"no blocker", [this] { ButtonAt("A"); }, false, true, "", {"A"}},
      {"blocker",
       [this] {
         ButtonAt("A");
         Element("Panel_Guide_InputBlock", {400, 300}, {800, 600});
       },
       false, true, "", {"A"}},
      {"valid first",
       [this] {
         ButtonAt("A");
         Element("Panel_Guide_InputBlock", {400, 300}, {800, 600});
       },
       true, true, "", {}},
      {"penetrate false", [this] { ButtonAt("A"); }, false, false, "", {}},
      {"click-through skipped",
       [this] {
         ButtonAt("A");
         ButtonAt("probe")->Add<ClickThrough>();
       },
       false, true, "", {"A"}},
      {"refused name skipped",
       [this] {
         ButtonAt("A");
         ButtonAt("B");
       },
       false, true, "B", {"A"}},
      {"grandparent button",
       [this] {
         SceneObject* top = ButtonAt("card");
         SceneObject* middle = Element("frame", {400, 300}, {100, 100}, top, false);
         Element("icon", {400, 300}, {50, 50}, middle);
       },
       false, true, "", {"card"}},
      {"host button",
       [this] {
         Element("badge", {400, 300}, {100, 100})->Add<ButtonEx>()->m_OnClick.AddListener([this] { clicks.push_back("badge"); });
       },
       false, true, "", {"badge"}},
      {"first candidate only",
       [this] {
         ButtonAt("A");
         Element("label", {400, 300}, {100, 100});  // hit, no button anywhere up
       },
       false, true, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    clicks.clear();
    asked.clear();
    c.build();
    const std::string refuse = c.refuse;
    // One callback answers both questions, told apart by its penetrate argument: false gets
    // validFirst, true accepts any candidate but the refused name. With "B" refused, the click
    // goes on to A below it.
    DelegateClickCheck valid = [&](engine::PointerEvent* e, std::string name, bool penetrate) {
      asked.push_back(name);
      return penetrate ? name != refuse : c.validFirst;
    };
    DelegatePenetrateCheck through = [&](engine::PointerEvent* e) { return c.penetrate; };
    MouseSimulator::GetInstance()->SendClickEvent(400, 300, valid, through);
    EXPECT_EQ(clicks, c.clicks);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "");
  }
}

// The penetrate check agrees here, so the absent valid check alone stops the click.
TEST_F(GuideInputTest, WithoutTheValidCheckNothingIsClicked) {
  ButtonAt("A");
  MouseSimulator::GetInstance()->SendClickEvent(400, 300, nullptr, [](engine::PointerEvent*) { return true; });
  EXPECT_TRUE(clicks.empty());
  EXPECT_NE(MouseSimulator::GetInstance()->Simulator(), nullptr);
}

TEST_F(GuideInputTest, NotClickCheckTellsOfPressesOutside) {
  SceneObject* popup = Element("popup", {400, 300}, {200, 200});
  auto* check = popup->Add<NotClickCheck>();
  SceneObject* listed = Element("listed", {100, 100}, {50, 50});
  check->IncludeGos.emplace_back(listed);
  SceneObject* child = Element("child", {400, 300}, {20, 20}, listed);  // not listed itself
  int outside = 0;
  check->jsNotClicked = [&] { ++outside; };
  // The check adds its own object when it starts, so this frame must pass before the first press.
  Frame();
  // The release gets a frame of its own, so the next press starts from a button that is up.
  auto press = [this](engine::Vector2 at) {
    engine::PointerInput::Down(engine::kMouseLeftId, at);
    Frame();
    engine::PointerInput::Up(engine::kMouseLeftId, at);
    Frame();
  };
  press({400, 300});  // on the popup (its own object, added at start)... and on the child above it
  EXPECT_EQ(outside, 0);
  press({100, 100});  // a listed object
  EXPECT_EQ(outside, 0);
  press({700, 500});  // nothing
  EXPECT_EQ(outside, 1);
  // The blocker spans the whole 800 x 600 screen, so the point that counted as outside a moment
  // ago now hits it.
  Element("Panel_Guide_InputBlock", {400, 300}, {800, 600});
  press({700, 500});  // the blocker counts as inside
  EXPECT_EQ(outside, 1);
  MoveTo({10, 10});  // no press
  EXPECT_EQ(outside, 1);
  // The point lies on the popup, yet the answer is false, because the check only looks during a
  // frame with a press.
  EXPECT_FALSE(check->IsPointerOverGameObject({400, 300}));  // no press this frame
  (void)child;
}

}  // namespace
