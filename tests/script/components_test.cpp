/*
 * Drives the script-facing components through engine frames and direct calls, and checks which
 * delegates run and in what order. A test usually starts the script manager with a bundle or an
 * empty one, adds a component, and sets its delegates by hand or lets the bundle's bind function
 * fill them. The delegates record their calls in script globals, which the test reads back at the
 * end. Where a module name is used, it has to be set while the object is still inactive, because
 * binding happens as the component wakes.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "script/components/js_animator_event.h"
#include "script/components/js_behaviour.h"
#include "script/components/js_node.h"
#include "script/components/js_node_sprite.h"
#include "script_test_support.h"

namespace script_test {
namespace {

using engine::LogLevel;
using engine::SceneObject;

using ComponentsTest = ScriptTest;

// A module whose binder fills every lifecycle delegate with a logger.
constexpr const char* kLifecycleBundle = R"JS(
globalThis.calls = [];
const names = ['jsAwake', 'jsStart', 'jsUpdate', 'jsOnEnable', 'jsOnDisable', 'jsOnDestroy'];
export function bind(b) {
  calls.push('bind');
  for (const n of names) b[n] = () => { calls.push(n); };
}
)JS";

// The two frames give one jsStart and two jsUpdate calls. Disabling comes before destruction, so
// jsOnDisable runs once and is not repeated when the object is destroyed.
TEST_F(ComponentsTest, JsBehaviourDelegatesRunInLifecycleOrder) {
  Mgr(kLifecycleBundle);
  auto* object = SceneObject::Create("actor");
  object->SetActive(false);
  auto* behaviour = object->Add<JsBehaviour>();
  behaviour->ModuleName = "actors/hero";
  object->SetActive(true);
  Frames(2);
  behaviour->SetEnabled(false);
  engine::DestroyImmediate(object);
  EXPECT_EQ(Text("calls.join(',')"),
            "bind,jsAwake,jsOnEnable,jsStart,jsUpdate,jsUpdate,jsOnDisable,jsOnDestroy");
  // Reads the component after its object was destroyed, which works only because no frame has run
  // since; the engine frees the memory at the end of a frame.
  EXPECT_FALSE(behaviour->jsUpdate.IsEmpty());  // destruction clears nothing
}

// With no module name there is nothing to bind, so the delegate set by hand before activation must
// still be there when the component wakes.
TEST_F(ComponentsTest, JsBehaviourWithoutAModuleKeepsItsDelegates) {
  Mgr("");
  Eval("globalThis.n = 0;");
  auto* object = SceneObject::Create("actor");
  object->SetActive(false);
  auto* behaviour = object->Add<JsBehaviour>();
  behaviour->jsAwake = Fn("() => { globalThis.n++; }");
  object->SetActive(true);
  EXPECT_EQ(Number("n"), 1);
}

// A delegate that throws is neither removed nor allowed to end the frame's update loop: five
// frames give five log entries for bad and five counts for good.
TEST_F(ComponentsTest, ThrowingJsUpdateIsLoggedEveryFrameAndOthersStillRun) {
  Mgr("");
  Eval("globalThis.good = 0;");
  auto* bad = SceneObject::Create("bad")->Add<JsBehaviour>();
  auto* good = SceneObject::Create("good")->Add<JsBehaviour>();
  bad->jsUpdate = Fn("() => { throw new Error('bad update'); }");
  good->jsUpdate = Fn("() => { globalThis.good++; }");
  Frames(5);
  EXPECT_EQ(log().Count("bad update"), 5u);
  EXPECT_EQ(Number("good"), 5);
}

// A log entry names the delegate, then the object's path from the root, then the error with its
// stack. The hero gets its parent before it is activated, so that the path already holds both
// names when jsOnEnable fails.
TEST_F(ComponentsTest, AThrowingDelegateIsLoggedWithItsNameItsObjectsPathAndTheScriptStack) {
  Mgr(R"JS(export function bind(b) {
  b.jsUpdate = () => { throw new Error('update broke'); };
  b.jsOnEnable = () => { throw new RangeError('enable broke'); };
  b.jsExecuteCommand = () => { throw new TypeError('command broke'); };
}
)JS");
  auto* root = SceneObject::Create("Root");
  auto* hero = SceneObject::Create("Hero");
  hero->SetParent(root);
  hero->SetActive(false);
  hero->Add<JsBehaviour>()->ModuleName = "actors/hero";
  hero->SetActive(true);
  EXPECT_TRUE(log().Contains(LogLevel::Exception, "jsOnEnable of \"Root/Hero\": RangeError: enable broke\n    at "));
  Frame();
  const auto lines = log().Texts(LogLevel::Exception);
  ASSERT_FALSE(lines.empty());
  const std::string& last = lines.back();
  EXPECT_EQ(last.rfind("jsUpdate of \"Root/Hero\": Error: update broke\n    at ", 0), 0u) << last;
  EXPECT_NE(last.find("(actors/hero:2:30)"), std::string::npos) << last;  // file, line, column
  // Called from a script, the script catches the very value thrown.
  EXPECT_EQ(Text("try { CS.SceneObject.Find('Hero').GetComponent('JsBehaviour').ExecuteCommand(1); 'no throw' }"
                 " catch (e) { e instanceof TypeError && e.message }"),
            "command broke");
}

TEST_F(ComponentsTest, CommandsReachTheirDelegates) {
  Mgr("");
  auto* object = SceneObject::Create("actor");
  auto* behaviour = object->Add<JsBehaviour>();
  EXPECT_TRUE(behaviour->ExecuteCommondEx(Eval("1")).IsEmpty());  // unset: null
  behaviour->ExecuteCommand(Eval("1"));                          // unset: nothing
  // The source text first creates the got array and then ends in the function, which is the value
  // that Fn takes.
  behaviour->jsExecuteCommand = Fn("globalThis.got = []; (a) => { globalThis.got.push(a); }");
  behaviour->jsExecuteCommandEx = Fn("(a) => a * 2");
  behaviour->ExecuteCommand(Eval("'go'"));
  EXPECT_EQ(behaviour->ExecuteCommondEx(Eval("21")).ToNumber(), 42);
  auto* animated = SceneObject::Create("animated")->Add<JsAnimatorEvent>();
  // Both components now share one script function, so the animation event lands in the same got
  // array as the direct command.
  animated->jsExecuteCommand = behaviour->jsExecuteCommand;
  EXPECT_TRUE(animated->ReceiveMessage("OnAnimationEvent", "hit"));
  EXPECT_EQ(Text("got.join(',')"), "go,hit");
}

TEST_F(ComponentsTest, ArgumentsReadAsEmptyWhenAbsent) {
  auto* behaviour = SceneObject::Create("actor")->Add<JsBehaviour>();
  auto* first = SceneObject::Create("first");
  auto* second = SceneObject::Create("second");
  // The name target occurs twice and the first entry wins, while the count includes all three
  // entries. The list is optional, and a missing one behaves like an empty one.
  behaviour->args = std::vector<JsArg>{{"target", first}, {"target", second}, {"Target", second}};
  EXPECT_EQ(behaviour->GetArgCount(), 3);
  EXPECT_EQ(behaviour->GetArgValue("target"), first);
  EXPECT_EQ(behaviour->GetArgValue("none"), nullptr);
  behaviour->args.reset();
  EXPECT_EQ(behaviour->GetArgCount(), 0);
  EXPECT_EQ(behaviour->GetArgValue("target"), nullptr);
}

TEST_F(ComponentsTest, JsNodeDestroyStepCallsThenClears) {
  Mgr("");
  Eval("globalThis.calls = [];");
  auto* node = SceneObject::Create("node")->Add<JsNode>();
  node->jsOnDestroy = Fn("() => { calls.push('destroy'); }");
  node->jsOnDisable = Fn("() => { calls.push('disable'); }");
  node->jsExecuteCommand = Fn("(a) => { calls.push(a); }");
  node->ExecuteCommand(Eval("'cmd'"));
  // The destroy step calls jsOnDestroy first and clears the delegates afterwards. That is why the
  // later command and the disabling leave no trace in calls.
  node->OnDestroy();  // as a script would
  node->ExecuteCommand(Eval("'after'"));
  node->SetEnabled(false);
  EXPECT_EQ(Text("calls.join(',')"), "cmd,destroy");
  EXPECT_TRUE(node->jsOnDestroy.IsEmpty());
}

// The error leaves OnDestroy before its clearing step is reached, so the other delegates stay set.
// Since the step was called directly, the error comes to the caller instead of going to the log.
TEST_F(ComponentsTest, ThrowingJsOnDestroyLeavesTheNodeDelegatesSet) {
  Mgr("");
  auto* node = SceneObject::Create("node")->Add<JsNode>();
  node->jsOnDestroy = Fn("() => { throw new Error('no'); }");
  node->jsOnEnable = Fn("() => {}");
  EXPECT_THROW(node->OnDestroy(), js::ScriptError);
  EXPECT_FALSE(node->jsOnEnable.IsEmpty());
}

TEST_F(ComponentsTest, SpriteClickNeedsFewUiHitsAShortDragAndItsOwnCollider) {
  struct Case {
    const char* what;
    int uiHits;
    engine::Vector2 release;
    bool ownHit;
    bool clicked;
  };
  const Case kCases[] = {
      {"plain click", 0, {100, 100}, true, true},
      {"two UI hits tolerated", 2, {100, 100}, true, true},
      {"three UI hits block", 3, {100, 100}, true, false},
      {"exactly 10 px", 0, {110, 100}, true, true},
      {"10.5 px", 0, {110.5f, 100}, true, false},
      {"released over another object only", 0, {100, 100}, false, false},
  };
  Mgr("");
  Eval("globalThis.clicks = 0;");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    auto* self = SceneObject::Create("sprite");
    auto* above = SceneObject::Create("above");
    auto* sprite = self->Add<JsNodeSprite>();
    sprite->JsOnClick = Fn("() => { globalThis.clicks++; }");
    // The counter is shared by all cases and never reset, so each case measures its own
    // difference.
    const double before = Number("clicks");
    sprite->Press(c.uiHits, {100, 100});
    // The sprite's own object comes second in the list when it is there at all, so being covered
    // by another collider does not stop the click.
    std::vector<SceneObject*> hits = {above};  // another collider lies above
    if (c.ownHit) hits.push_back(self);
    sprite->Release(c.release, hits);
    EXPECT_EQ(Number("clicks") - before, c.clicked ? 1 : 0);
    // The release ends the pending press whether or not it counted as a click.
    EXPECT_FALSE(sprite->IsClickPending());
  }
}

TEST_F(ComponentsTest, SpriteDestroyStepClearsTheClick) {
  Mgr("");
  auto* sprite = SceneObject::Create("sprite")->Add<JsNodeSprite>();
  sprite->JsOnClick = Fn("() => {}");
  // Destroying the object clears the sprite's click delegate, unlike JsBehaviour, whose delegates
  // stay set. The check has to come before the next frame, while the component's memory is still
  // there.
  engine::DestroyImmediate(sprite->GetSceneObject());
  EXPECT_TRUE(sprite->JsOnClick.IsEmpty());
}

}  // namespace
}  // namespace script_test
