// Scene-authored script data (JsBehaviour.args, JsNode.Property, UIVariables)
// reaching the scripts through a template clone, and JsNodeSprite clicks from
// the engine's pointer input on a running frame loop.
#include <gtest/gtest.h>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/components/authored_fields.h"
#include "script/components/js_behaviour.h"
#include "script/components/js_node_sprite.h"
#include "script_test_support.h"

namespace script_test {
namespace {

using engine::SceneObject;
using engine::Vector2;

using AuthoredFieldsTest = ScriptTest;

// bind joins nine values with "|", so a single text comparison covers them all. Array join writes
// null and undefined as empty text, which is how the null argument "nothing" appears.
constexpr const char* kPanelBundle = R"JS(
globalThis.seen = [];
export function bind(b) {
  const node = b.GetArgValue("node");
  const vars = b.GetArgValue("vars");
  seen.push([b.GetArgCount(), b.GetArgValue("title").name, node.Property[0].propertyName,
             node.Property[0].floatValue, node.Property[1].gameObject.name, vars.Get("speed"),
             vars.Get("caption"), vars.Get("titleObject").name, b.GetArgValue("nothing")].join("|"));
}
)JS";

// Object and component paths start at the root of the template, not at the object that holds the
// reference: "title" is the child, and the empty path inside title's own JsNode gives panel. The
// four args cover an object, a component on a child, a component on the root and a null.
constexpr const char* kPanelTemplate = R"({"name": "panel", "components": [
    {"type": "JsBehaviour", "ModuleName": "ui/panel", "args": [
        {"name": "title", "value": {"object": "title"}},
        {"name": "node", "value": {"component": "title", "type": "JsNode"}},
        {"name": "vars", "value": {"component": "", "type": "UIVariables"}},
        {"name": "nothing", "value": null}]},
    {"type": "UIVariables", "variables": [
        {"name": "titleObject", "kind": "GameObject", "value": {"object": "title"}},
        {"name": "speed", "kind": "Float", "value": 2.5},
        {"name": "caption", "kind": "String", "value": "你好"}]}],
  "children": [{"name": "title", "components": [{"type": "JsNode", "Property": [
      {"propertyName": "speed", "valueType": 2, "floatValue": 1.5},
      {"propertyName": "owner", "valueType": 9, "gameObject": {"object": ""}}]}]}]})";

TEST_F(AuthoredFieldsTest, DescribedListsReachTheScriptsOfEveryClone) {
  script::RegisterScriptComponents();
  // The bundle has to be in place before the first Clone. No frame runs between the clones and the
  // checks, so bind is called while Clone is still at work.
  Mgr(kPanelBundle);
  auto panel = engine::Template::FromJson(kPanelTemplate);
  ASSERT_TRUE(panel);
  SceneObject* first = panel->Clone();
  SceneObject* second = panel->Clone();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Text("seen.length"), "2");
  // Read from the left: 4 args, the name of title, then Property[0] with "speed" and 1.5, the
  // owner panel, the three variables, and an empty last field for the null.
  EXPECT_EQ(Text("seen[0]"), "4|title|speed|1.5|panel|2.5|你好|title|");
  EXPECT_EQ(Text("seen[1]"), Text("seen[0]"));
  // Each clone's references point into that clone.
  for (SceneObject* clone : {first, second}) {
    // The texts above are equal for both clones and could not show a reference that leads into the
    // wrong one, so pointers are compared here.
    auto* b = clone->Get<JsBehaviour>();
    EXPECT_EQ(b->GetArgValue("title"), clone->FindByPath("title"));
    EXPECT_EQ(clone->FindByPath("title")->Get<JsNode>()->Property[1]->gameObject.Get(), clone);
    // std::get throws if the variable holds another alternative, so this also checks that a
    // GameObject variable is stored as an object.
    EXPECT_EQ(std::get<engine::Object*>(clone->Get<UIVariables>()->Get("titleObject")), clone->FindByPath("title"));
  }
}

// A faulty list does not stop FromJson: the template is still made, and it is Clone that returns
// null and logs the error.
TEST_F(AuthoredFieldsTest, FaultyListsAreRefusedWithThePlace) {
  script::RegisterScriptComponents();
  struct Case {
    const char* component;
    const char* error;
  };
  // Each error is a fragment to be found in the log, not the whole message. The first one also
  // pins the leading component index, "components[0].args"; the others begin at the list name or
  // later.
  const Case cases[] = {
      {R"({"type": "JsBehaviour", "args": [{"name": "a", "value": {"object": "nowhere"}}]})",
       "components[0].args: [0] value: no object at path \"nowhere\""},
      {R"({"type": "JsBehaviour", "args": [{"name": "a", "worth": 1}]})", "args: [0] unknown member \"worth\""},
      {R"({"type": "JsNode", "Property": [{"floatValue": "fast"}]})", "Property: [0] floatValue: expected a number"},
      {R"({"type": "UIVariables", "variables": [{"name": "v", "kind": "Colour"}]})", "unknown variable kind \"Colour\""},
      {R"({"type": "UIVariables", "variables": [{"name": "v", "kind": "Integer", "value": 1.5}]})",
       "variables: [0] value: expected an integer"},
  };
  for (const auto& c : cases) {
    // Without this, an error left by an earlier case could satisfy the check of a later one.
    log().Clear();
    // Wraps the fragment into an object with a single component, which is why the index in the
    // messages is 0.
    auto t = engine::Template::FromJson(std::string(R"({"name": "t", "components": [)") + c.component + "]}");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Clone(), nullptr) << c.component;
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.error)) << c.component;
  }
}

// A world sprite under an orthographic main camera: 100 screen pixels a unit,
// the screen centre (400, 300) at the world origin.
class SpriteClickTest : public ScriptTest {
 protected:
  // Builds the scene from back to front along z. The camera stands at z = -10, so a smaller z is
  // nearer to it: the collider at -1 hides the sprite at 0 until a test moves the sprite.
  void SetUp() override {
    ScriptTest::SetUp();
    engine::Screen::SetSize(800, 600);
    SceneObject* camera = SceneObject::Create("camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->Transform()->SetPosition({0, 0, -10});
    auto* c = camera->Add<engine::Camera>();
    c->orthographic = true;
    // Half the visible height in units: 6 units over 600 pixels give the 100 pixels a unit that
    // the tests count on.
    c->orthographicSize = 3;
    SceneObject::Create("events")->Add<engine::EventSystem>();
    Mgr("");
    Eval("globalThis.clicks = 0;");
    sprite = SceneObject::Create("sprite");
    // The box keeps its default size of 1, so the sprite covers x 350 to 450 and y 250 to 350 on
    // the screen.
    sprite->Add<engine::BoxCollider2D>();
    auto* node = sprite->Add<JsNodeSprite>();
    node->JsOnClick = Fn("() => { globalThis.clicks++; }");
    // Another collider lies above the sprite.
    SceneObject* above = SceneObject::Create("above");
    above->Transform()->SetPosition({0, 0, -1});
    // Three units square, 250 to 550 across the screen, so no point of the sprite is free of it.
    above->Add<engine::BoxCollider2D>()->size = {3, 3};
  }
  // Press and release each get a frame of their own, so the frame loop handles the press before
  // the release arrives.
  void Tap(Vector2 down, Vector2 up, int pointer = engine::kMouseLeftId) {
    engine::PointerInput::Down(pointer, down);
    Frame();
    engine::PointerInput::Up(pointer, up);
    Frame();
  }
  // Set by SetUp; the tests move the sprite through it.
  SceneObject* sprite = nullptr;
};

TEST_F(SpriteClickTest, ClicksComeFromThePointerInput) {
  // A move of 5 px is well within the click distance, so the zero comes from the collider in front
  // and not from the movement.
  Tap({400, 300}, {405, 300});
  EXPECT_EQ(Number("clicks"), 0);  // the press went to the collider above
  sprite->Transform()->SetPosition({0, 0, -2});  // now the sprite is in front
  Tap({400, 300}, {405, 300});
  EXPECT_EQ(Number("clicks"), 1);
  // The limit is inclusive: 10 px still counts, and the 10.5 px of the next tap do not.
  Tap({400, 300}, {410, 300});  // exactly 10 px
  EXPECT_EQ(Number("clicks"), 2);
  Tap({400, 300}, {410.5f, 300});  // too far
  EXPECT_EQ(Number("clicks"), 2);
  // Pointer id 0 is a touch, unlike the default id of the left mouse button, and it reaches the
  // same click handler.
  Tap({400, 300}, {400, 300}, 0);  // a touch, simulating the mouse
  EXPECT_EQ(Number("clicks"), 3);
  // Pixel 700 is world x = 3, while the sprite ends at 0.5.
  Tap({400, 300}, {700, 300});  // released off the sprite
  EXPECT_EQ(Number("clicks"), 3);

  // Three UI elements under the pointer block the press; two do not.
  SceneObject* canvas = SceneObject::Create<engine::UIRect>("canvas");
  canvas->Add<engine::Canvas>();
  canvas->Add<engine::UIRaycaster>();
  // All three images are centred on the point that Tap presses, so each one counts as an element
  // under the pointer. The canvas has no graphic of its own.
  for (const char* name : {"a", "b", "c"}) {
    SceneObject* o = SceneObject::Create<engine::UIRect>(name, canvas);
    engine::UIRect::Of(o)->SetPosition({400, 300, 0});
    o->Add<engine::Image>();
  }
  // The sprite is still in front and the pointer does not move, so only the images can hold this
  // click back.
  Tap({400, 300}, {400, 300});
  EXPECT_EQ(Number("clicks"), 3);
  // An inactive element no longer counts. That leaves two under the pointer, and the same tap gets
  // through to the sprite.
  canvas->FindByPath("c")->SetActive(false);
  Tap({400, 300}, {400, 300});
  EXPECT_EQ(Number("clicks"), 4);
}

}  // namespace
}  // namespace script_test

namespace script_test {
namespace {

// Buttons, the event system and pointer event data as scripts see them,
// pressed through injected pointer input on the frame loop.
class UiEventsTest : public ScriptTest {
 protected:
  // Sets up the chain a click passes through: the event system, the raycaster on the canvas, the
  // Image as the graphic to be hit, and the Button on the same object.
  void SetUp() override {
    ScriptTest::SetUp();
    engine::Screen::SetSize(800, 600);
    SceneObject* canvas = SceneObject::Create<engine::UIRect>("canvas");
    canvas->Add<engine::Canvas>();
    canvas->Add<engine::UIRaycaster>();
    SceneObject::Create("events")->Add<engine::EventSystem>();
    SceneObject* button = SceneObject::Create<engine::UIRect>("button", canvas);
    engine::UIRect::Of(button)->SetPosition({400, 300, 0});
    button->Add<engine::Image>();
    button->Add<engine::Button>();
    Mgr("");
  }
  // Down and up happen at the same point but in separate frames, as a real press would.
  void Click(engine::Vector2 at) {
    engine::PointerInput::Down(engine::kMouseLeftId, at);
    Frame();
    engine::PointerInput::Up(engine::kMouseLeftId, at);
    Frame();
  }
};

TEST_F(UiEventsTest, ScriptsListenToClicksAndReadPointerData) {
  // The outer braces make a block, so the next script can declare its own const button. first is
  // kept on globalThis because removing a listener later needs the same function again.
  Eval(R"({
    globalThis.log = [];
    const button = CS.SceneObject.Find("button").GetComponent("Button");
    globalThis.first = () => log.push("first");
    button.onClick.AddListener(first);
    button.onClick.AddListener(() => log.push("second"));
    CS.QuorvExtention.AddEventTrigger(CS.SceneObject.Find("button"), 4 /* click */, (e) => {
      log.push("trigger " + e.pointerId + " at " + e.position.x + "," + e.position.y + " count " + e.clickCount +
               " on " + e.pointerPress.name);
    });
  })");
  Click({400, 300});
  // The button's listeners run in the order they were added, then the trigger. The id -1 is that
  // of the left mouse button.
  EXPECT_EQ(Text("log.join('|')"), "first|second|trigger -1 at 400,300 count 1 on button");
  Eval(R"({
    log = [];
    const button = CS.SceneObject.Find("button").GetComponent("Button");
    button.onClick.RemoveListener(first);
    button.interactable = false;
  })");
  Click({400, 300});
  // The button is off; the trigger still hears a second click within 0.3 s.
  EXPECT_EQ(Text("log.join('|')"), "trigger -1 at 400,300 count 2 on button");
  // Invoke calls the listeners directly and ignores interactable, so "second" is logged although
  // the button is off; first was removed before.
  Eval("log = []; CS.SceneObject.Find('button').GetComponent('Button').onClick.Invoke();");
  EXPECT_EQ(Text("log.join('|')"), "second");
  // The event system: the selected object and the pointer over the UI.
  EXPECT_EQ(Text(R"((() => {
    const es = CS.EventSystem.current;
    es.SetSelectedGameObject(CS.SceneObject.Find("button"));
    return [es.currentSelectedGameObject.name, es.IsPointerOverGameObject(), es.IsPointerOverGameObject(0)].join(",");
  })())"),
            "button,true,false");
}

}  // namespace
}  // namespace script_test
