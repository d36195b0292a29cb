// The script host's own types as scripts see them in the host's environment:
// delegate fields, host objects handed to delegates, and the members of the
// forwarding components, UI variables, application hooks and facades.
#include <gtest/gtest.h>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/scene_object.h"
#include "script/app_controller.h"
#include "script/components/collider_trigger.h"
#include "script/components/js_behaviour.h"
#include "script/components/js_node.h"
#include "script/components/js_node_sprite.h"
#include "script/game_launcher.h"
#include "script/js_call.h"
#include "script/ui_variables/ui_variables.h"
#include "script_test_support.h"

namespace script_test {
namespace {

using engine::SceneObject;

// Each test builds objects from C++, reaches them in script through CS.SceneObject.Find, and
// compares one joined string, so a single expression checks several bindings. The fixture adds
// only a way to read a script failure as text.
class HostBindingsTest : public ScriptTest {
 protected:
  // The script error's first line ("" when the code ran).
  std::string ErrorOf(const std::string& code) {
    // An empty result stands for a run without an exception, so tests that only need a failure
    // compare against the empty string with EXPECT_NE.
    try {
      Eval(code);
    } catch (const js::ScriptError& e) {
      std::string message = e.what();
      // When the message has no newline, find gives npos and substr keeps the whole text, so
      // one-line messages pass through uncut.
      return message.substr(0, message.find('\n'));
    }
    return "";
  }
};

TEST_F(HostBindingsTest, DelegateFieldsKeepTheLastFunctionWrittenAndRefuseOtherValues) {
  // An empty bundle is enough here: the test needs the script environment and its CS types, not a
  // module of its own.
  Mgr("");
  SceneObject::Create("b")->Add<JsBehaviour>();
  SceneObject::Create("n")->Add<JsNode>();
  SceneObject::Create("s")->Add<JsNodeSprite>();
  AppController::Singleton();
  struct Case {
    const char* target;
    std::vector<const char*> fields;
  };
  // Each target is script text that is evaluated again for every field, so the checks also go
  // through a fresh lookup of the component each time.
  const Case kCases[] = {
      {"CS.SceneObject.Find('b').GetComponent('JsBehaviour')",
       {"jsAwake", "jsStart", "jsUpdate", "jsOnDestroy", "jsOnEnable", "jsOnDisable", "jsOnTriggerEnter2D",
        "jsOnTriggerStay2D", "jsOnTriggerExit2D", "jsExecuteCommand", "jsExecuteCommandEx"}},
      {"CS.SceneObject.Find('n').GetComponent('JsNode')", {"jsOnDestroy", "jsOnEnable", "jsOnDisable", "jsExecuteCommand"}},
      {"CS.SceneObject.Find('s').GetComponent('JsNodeSprite')", {"JsOnClick", "jsExecuteCommand"}},
      {"CS.AppController.Singleton", {"jsOnApplicationQuit", "jsOnApplicationPause", "jsOnApplicationFocus", "jsUpdate"}},
      {"CS.JSCall", {"PlayAudioMethod"}},
  };
  for (const Case& c : kCases) {
    for (const char* field : c.fields) {
      SCOPED_TRACE(std::string(c.target) + "." + field);
      const std::string f = std::string("o.") + field;
      // The braces keep o, a and b local to one evaluation; without them the next pass would
      // declare the same constants again in the same environment. The second write must replace
      // the first and read back as the very same function. Null then clears the field, and join
      // writes null as nothing, so [true, null] becomes "true,".
      EXPECT_EQ(Text("{ const o = " + std::string(c.target) + "; const a = () => 1, b = () => 2; " + f + " = a; " + f +
                     " = b; const kept = " + f + " === b; " + f + " = null; [kept, " + f + "].join() }"),
                "true,");
      // A number is refused at the write itself, and the error names the field alone, without its
      // object or class.
      EXPECT_EQ(ErrorOf("{ const o = " + std::string(c.target) + "; " + f + " = 3; }"),
                std::string("Error: invalid arguments to ") + field);
    }
  }
}

TEST_F(HostBindingsTest, DelegatesReceiveTheOneWrapperOfTheNearestBoundClass) {
  // ColliderTrigger has no binding of its own: it arrives as a JsBehaviour.
  Mgr("module.exports.bind = (b) => { globalThis.bound = b; b.jsOnTriggerEnter2D = (c) => { globalThis.hit = c; }; };");
  auto* object = SceneObject::Create("t");
  // The object stays inactive until ModuleName is set, so the component already knows its module
  // when activation lets it bind. The script's bound is read straight after activation, with no
  // frame in between.
  object->SetActive(false);
  auto* trigger = object->Add<ColliderTrigger>();
  trigger->ModuleName = "trigger";
  object->SetActive(true);
  // The wrapper handed to bind must be the one GetComponent finds, not a second wrapper for the
  // same component, and its id must be that of the C++ object.
  EXPECT_EQ(Text("[bound instanceof CS.JsBehaviour, bound === CS.SceneObject.Find('t').GetComponent('JsBehaviour'),"
                 " bound.GetInstanceID() === " + std::to_string(trigger->InstanceId()) + "].join()"),
            "true,true,true");
  auto* collider = SceneObject::Create("other")->Add<engine::BoxCollider2D>();
  // The host method is called directly, so no physics step is needed; it reaches the function that
  // bind stored in jsOnTriggerEnter2D, which keeps its argument in hit.
  trigger->OnTriggerEnter2D(collider);
  EXPECT_EQ(Text("[hit instanceof CS.Component, hit.sceneObject.name].join()"), "true,other");
  // A destroyed component's wrapper survives and reads as missing.
  engine::DestroyImmediate(object);
  // Only the fact that the call throws is checked, not its wording.
  EXPECT_NE(ErrorOf("bound.GetArgCount()"), "");
  // The class test still holds because instanceof looks at the prototype chain and needs no live
  // component behind the wrapper.
  EXPECT_EQ(Text("String(bound instanceof CS.JsBehaviour)"), "true");
}

TEST_F(HostBindingsTest, JsBehaviourOperationsAndArguments) {
  Mgr("");
  auto* behaviour = SceneObject::Create("b")->Add<JsBehaviour>();
  auto* first = SceneObject::Create("first");
  // One argument has a null value on purpose: it still counts towards GetArgCount, and reading it
  // gives null just as an unknown name does.
  behaviour->args = std::vector<JsArg>{{"target", first}, {"empty", nullptr}};
  Eval("globalThis.b = CS.SceneObject.Find('b').GetComponent('JsBehaviour');");
  // No delegate is set yet, so ExecuteCommondEx gives null instead of failing. The map to String
  // matters, since join alone would write each null as an empty string and hide it.
  EXPECT_EQ(Text("[b.ExecuteCommondEx(1), b.GetArgCount(), b.GetArgValue('target').name, b.GetArgValue('empty'),"
                 " b.GetArgValue('none'), b.args.map((a) => a.name + ':' + (a.value && a.value.name)).join(' ')]"
                 ".map(String).join()"),
            "null,2,first,null,null,target:first empty:null");
  // The first call stores 'go' in got and the second returns 'hi!', so the sum is "hi!go".
  // ExecuteCommand has to run first, because got does not exist before it.
  EXPECT_EQ(Text("b.jsExecuteCommandEx = (a) => a + '!'; b.jsExecuteCommand = (a) => { globalThis.got = a; };"
                 " b.ExecuteCommand('go'); b.ExecuteCommondEx('hi') + got"),
            "hi!go");
  // Plain script objects with name and value are turned into host arguments, which the next lines
  // read back from C++.
  Eval("b.args = [{ name: 'self', value: b.sceneObject }]; b.ModuleName = 'none';");
  ASSERT_EQ(behaviour->GetArgCount(), 1);
  EXPECT_EQ(behaviour->GetArgValue("self"), behaviour->GetSceneObject());
  EXPECT_EQ(behaviour->ModuleName, "none");
  // The name must be a string already; the number 1 is refused, not turned into text, and the
  // error names the property being written.
  EXPECT_EQ(ErrorOf("b.args = [{ name: 1 }]"), "Error: invalid arguments to args");
  // A null list is allowed and counts as zero arguments; [null, 0] joins to ",0".
  EXPECT_EQ(Text("b.args = null; [b.args, b.GetArgCount()].join()"), ",0");
}

TEST_F(HostBindingsTest, NodePropertiesAreSharedItemsWithEveryField) {
  Mgr("");
  auto* node = SceneObject::Create("n")->Add<JsNode>();
  auto* picked = SceneObject::Create("picked");
  // The item goes into the node's list before its fields are written, so a list that copied its
  // items would miss every later write.
  Eval("globalThis.node = CS.SceneObject.Find('n').GetComponent('JsNode'); globalThis.item = new CS.UiPropertyItem();"
       " node.Property = [item]; node.FileName = 'panel';");
  struct Case {
    const char* field;
    const char* value;
    const char* readBack;
  };
  // The value column is script source, while readBack is the text that the reading expression
  // further down makes of it.
  const Case kCases[] = {
      {"propertyName", "'speed'", "speed"},
      {"obj", "CS.SceneObject.Find('picked')", "picked"},
      {"selected", "CS.SceneObject.Find('picked').transform", "picked"},
      {"selectedIndex", "2", "2"},
      {"valueType", "4", "4"},
      {"boolValue", "true", "true"},
      {"stringValue", "'fast'", "fast"},
      {"floatValue", "1.5", "1.5"},
      {"vector2", "new CS.Vector2(1, 2)", "1,2"},
      {"vector3", "new CS.Vector3(1, 2, 3)", "1,2,3"},
      {"color", "new CS.Color(0, 0.5, 1, 1)", "0,0.5,1,1"},
      {"texture2D", "CS.SceneObject.Find('picked')", "picked"},
      {"sprite", "CS.SceneObject.Find('picked')", "picked"},
      {"gameObject", "CS.SceneObject.Find('picked')", "picked"},
      {"material", "CS.SceneObject.Find('picked')", "picked"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.field);
    // Written through the item, read through the node's own list.
    Eval(std::string("item.") + c.field + " = " + c.value + ";");
    // Null is tested first, then a name, then x, then r, and anything left goes through String. A
    // Vector2 has no z, so the filter leaves "1,2"; true has none of these members and reads as
    // "true". The transform in selected reads as its object's name, "picked".
    EXPECT_EQ(Text(std::string("{ const v = node.Property[0].") + c.field +
                   "; v === null ? 'null' : (v.name ?? (v.x !== undefined ? [v.x, v.y, v.z].filter((n) => n !== "
                   "undefined).join() : (v.r !== undefined ? [v.r, v.g, v.b, v.a].join() : String(v)))) }"),
              c.readBack);
  }
  // The assertion stops the test before the list is indexed if the item never arrived.
  ASSERT_EQ(node->Property.size(), 1u);
  // Exact comparison is fine here, because 1.5 has an exact float form.
  EXPECT_EQ(node->Property[0]->floatValue, 1.5f);
  EXPECT_EQ(node->Property[0]->obj.Get(), picked);
  EXPECT_EQ(node->FileName, "panel");
  // Reading the list back gives the same wrapper that was put in, so scripts can compare items
  // with ===.
  EXPECT_EQ(Text("String(node.Property[0] === item)"), "true");
  EXPECT_EQ(ErrorOf("item.selectedIndex = 'x'"), "Error: invalid arguments to selectedIndex");
}

TEST_F(HostBindingsTest, UiVariablesGiveEachKindItsScriptValue) {
  Mgr("");
  auto* variables = SceneObject::Create("ui")->Add<UIVariables>();
  auto* target = SceneObject::Create("target");
  auto& list = variables->Variables();
  // The cast stores the target as engine::Object*, and the other values likewise fix their C++
  // type, such as int32_t for the integer, to go with the VariableType passed beside them.
  list.Add("node", static_cast<engine::Object*>(target), VariableType::GameObject);
  list.Add("flag", true, VariableType::Boolean);
  list.Add("count", int32_t{7}, VariableType::Integer);
  list.Add("ratio", 0.5f, VariableType::Float);
  list.Add("title", std::string("标题"), VariableType::String);
  list.Add("tint", engine::Color(1, 0, 0, 1), VariableType::Color);
  list.Add("at", engine::Vector2(3, 4), VariableType::Vector2);
  Eval("globalThis.u = CS.SceneObject.Find('ui').GetComponent('UIVariables');");
  // One Get serves every kind, and a name that was never added gives null, not an error. The
  // colour shows as r:g, hence "1:0", and the vector by its y, 4.
  EXPECT_EQ(Text("[u.Get('node').name, u.Get('flag'), u.Get('count'), u.Get('ratio'), u.Get('title'),"
                 " u.Get('tint').r + ':' + u.Get('tint').g, u.Get('at').y, u.Get('missing')].map(String).join()"),
            "target,true,7,0.5,标题,1:0,4,null");
  EXPECT_EQ(Text("typeof u.Variables"), "object");
  // Seven entries went in and one may stay after this call; the next call empties the list
  // completely.
  Eval("u.RemoveAllUnValidNode();");
  EXPECT_EQ(list.Variables().size(), 1u);
  Eval("u.RemoveAllNodes();");
  EXPECT_TRUE(list.Variables().empty());
}

TEST_F(HostBindingsTest, AppControllerIsReachedThroughItsSingletonAndPausesTheGame) {
  Mgr("");
  EXPECT_EQ(Text("const a = CS.AppController.Singleton; [a instanceof CS.AppController, a === CS.AppController.Singleton,"
                 " typeof a.ListenTSEnteredGame, CS.AppController.IsGamePause()].join()"),
            "true,true,function,false");
  Eval("CS.AppController.PauseGame();");
  // The flag is read from C++ as well as from script, so a binding that kept a pause state of its
  // own would fail here.
  EXPECT_TRUE(AppController::bPauseGame);
  EXPECT_EQ(Text("String(CS.AppController.IsGamePause())"), "true");
  Eval("CS.AppController.ResumeGame();");
  EXPECT_FALSE(AppController::bPauseGame);
  // The static field itself is hidden from scripts; they learn the state through IsGamePause and
  // change it through PauseGame and ResumeGame.
  EXPECT_EQ(Text("typeof CS.AppController.bPauseGame"), "undefined");
}

TEST_F(HostBindingsTest, FacadesGiveServicesOrNullAndPlayAudioThroughTheHook) {
  Mgr("");
  // Most services are read twice and compared with ===, because a facade that made a new wrapper
  // or service per read would still pass the class test.
  EXPECT_EQ(Text("const m = CS.Mgrs; [m.WebRequest instanceof CS.WebRequestMgr, m.WebRequest === m.WebRequest,"
                 " m.LanguageMgr !== null, m.AndroidBridge !== null, m.Sdk_AndroidBridge !== null,"
                 " m.CamMgr instanceof CS.CameraMgr, m.CamMgr === m.CamMgr,"
                 " m.RedDotMgr instanceof CS.RedDotManager, m.RedDotMgr === m.RedDotMgr,"
                 " m.TextTipMgr instanceof CS.TextTipManager, m.TextTipMgr === m.TextTipMgr,"
                 " m.VirtualMouse instanceof CS.MouseSimulator, m.VirtualMouse === m.VirtualMouse].join()"),
            "true,true,true,true,true,true,true,true,true,true,true,true,true");
  EXPECT_EQ(Text("String(CS.Mgrs.ScreenCapture instanceof CS.ScreenCaptureMgr && CS.Mgrs.ScreenCapture === CS.Mgrs.ScreenCapture)"),
            "true");
  // The call before the hook is set must do nothing and not throw. A null name must not reach the
  // hook either: it would show up as an empty entry, "click,,host".
  Eval("globalThis.played = []; CS.JSCall.PlayAudio('before'); CS.JSCall.PlayAudioMethod = (n) => played.push(n);"
       " CS.JSCall.PlayAudio('click'); CS.JSCall.PlayAudio(null);");
  // A call from C++ ends up in the same script function as a call from script.
  JSCall::PlayAudio("host");
  EXPECT_EQ(Text("played.join()"), "click,host");
}

TEST_F(HostBindingsTest, GcCollectCollectsTheScriptHeapAtOnce) {
  Mgr("");
  // Weak targets are held until the script job that made them ends.
  Eval("globalThis.weak = new WeakRef({ big: new Array(1000).fill(7) });");
  // No frame runs between this call and the check, so the collection has to be finished when the
  // call returns.
  Eval("CS.QuorvObjectExtends_Ex.GC_Collect();");
  EXPECT_EQ(Text("String(weak.deref())"), "undefined");
}

TEST_F(HostBindingsTest, LauncherSettingsReachTheHostAndLaunchRunsOnce) {
  // The bundle counts its own evaluations, so entries tells how often launching really loaded it.
  Mgr("globalThis.entries = (globalThis.entries || 0) + 1;");
  auto* launcher = SceneObject::Create("launch")->Add<GameLauncher>();
  Eval("globalThis.l = CS.SceneObject.Find('launch').GetComponent('GameLauncher');"
       " l.EntryScript = 'Other'; l.AppFrameRate = 30; l.SkipGuide = true; l.UseUID = 'u1'; l.OnCreate();");
  EXPECT_EQ(launcher->EntryScript, "Other");
  EXPECT_EQ(launcher->AppFrameRate, 30);
  EXPECT_TRUE(launcher->SkipGuide);
  EXPECT_EQ(launcher->UseUID, "u1");
  // Two launches leave entries at 1, so the second does not evaluate the bundle again. The static
  // that records the launch is not visible to scripts.
  EXPECT_EQ(Text("l.Launch(); l.Launch(); [entries, typeof CS.GameLauncher.s_HasLaunched].join()"), "1,undefined");
}

}  // namespace
}  // namespace script_test
