/*
 * Drives the script environment's manager through start, per-frame ticks, module loading, binder
 * lookup and the debugger port. A test hands a bundle to Mgr, the bundle leaves its results in
 * script globals, and Text or Number reads them back. StartMainTs evaluates the bundle and sets
 * bStartMainTS when that succeeds; from then on frames advance the script unless the game is
 * paused. Modules loaded later evaluate the same bundle text once per specifier. The debugger
 * policy test stands apart and needs no environment.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"
#include "script/app_controller.h"
#include "script/components/js_node.h"
#include "script/debugger_policy.h"
#include "script/game_launcher.h"
#include "script_test_support.h"

namespace script_test {
namespace {

using engine::LogLevel;

// Counts its own evaluations per run of the bundle.
constexpr const char* kCountingBundle =
    "globalThis.runs = (globalThis.runs || 0) + 1;\n"
    "module.exports.bind = (node) => { globalThis.bound = (globalThis.bound || []).concat([node.GetInstanceID()]); };\n";

using JsEnvMgrTest = ScriptTest;

TEST_F(JsEnvMgrTest, StartMainTsRunsMainAndEnablesTheTick) {
  JsEnvMgr* mgr = Mgr("globalThis.started = 'yes';");
  mgr->StartMainTs();
  EXPECT_TRUE(mgr->bStartMainTS);
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "开始执行MainTs"));
  EXPECT_EQ(Text("started"), "yes");
}

TEST_F(JsEnvMgrTest, ThrowingMainIsLoggedRethrownAndNeverTicked) {
  struct Case {
    const char* name;
    const char* bundle;
  };
  // The two module kinds can fail in different ways inside the engine, yet both must reach the C++
  // caller as the same exception.
  const Case kCases[] = {
      {"CommonJS", "throw new Error('boom');"},
      {"ES module", "export const a = 1;\nthrow new Error('boom');"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    JsEnvMgr* mgr = Mgr(c.bundle);
    // Globals and cached modules from the previous case go with the old environment; the manager
    // builds a new one when it is next used.
    mgr->DisposeEnv();
    EXPECT_THROW(mgr->StartMainTs(), js::ScriptError);
    EXPECT_FALSE(mgr->bStartMainTS);
    EXPECT_TRUE(log().Contains(LogLevel::Plain, "执行错误, reason: Error: boom"));
    // The update function is set although the start failed, so that updates staying undefined
    // proves the frames never called it.
    AppController::Singleton()->jsUpdate = Fn("() => { globalThis.updates = (globalThis.updates || 0) + 1; }");
    Frames(3);
    EXPECT_EQ(Text("typeof globalThis.updates"), "undefined");
    // The failure has already been rethrown to the caller, so it must not be reported a second
    // time as an unhandled rejection.
    EXPECT_FALSE(log().Contains(LogLevel::Error, "unhandled"));
    // Otherwise the second case could find the first case's log line and pass on it.
    log().Clear();
  }
}

TEST_F(JsEnvMgrTest, MainStillAwaitingCountsAsStartedAndALaterFailureIsLogged) {
  JsEnvMgr* mgr = Mgr("export const a = 1;\nawait new Promise((r) => setTimeout(r, 0));\nthrow new Error('late');");
  mgr->StartMainTs();
  // StartMainTs returns while the bundle still waits at its await, and that pending state counts
  // as a successful start.
  EXPECT_TRUE(mgr->bStartMainTS);
  // Script timers run on the event loop's real clock: give them real time, bounded.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The loop ends on the log line or after ten seconds; on a timeout the expectation below is what
  // fails.
  while (!log().Contains(LogLevel::Error, "late") && std::chrono::steady_clock::now() < deadline) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(log().Contains(LogLevel::Error, "unhandled promise rejection"));
}

TEST_F(JsEnvMgrTest, BundleThatIsNotJavaScriptIsReported) {
  JsEnvMgr* mgr = Mgr("this is not javascript (");
  EXPECT_THROW(mgr->StartMainTs(), js::ScriptError);
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "执行错误, reason: SyntaxError"));
  Frames(2);  // the host goes on
}

TEST_F(JsEnvMgrTest, TickAndJsUpdateRunOnlyWhenStartedAndNotPaused) {
  struct Case {
    bool started;
    bool paused;
    int updates;
  };
  // Three frames give three updates only when the script is started and not paused; each other
  // combination gives none.
  constexpr Case kCases[] = {{false, false, 0}, {true, false, 3}, {true, true, 0}, {false, true, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.started) + "/" + std::to_string(c.paused));
    JsEnvMgr* mgr = Mgr("Promise.resolve().then(() => { globalThis.later = true; });");
    if (c.started) mgr->StartMainTs();
    // The code first sets the counter to zero and then ends in the arrow function, which is the
    // value Fn takes.
    AppController::Singleton()->jsUpdate = Fn("globalThis.updates = 0; () => { globalThis.updates++; }");
    if (c.paused) AppController::PauseGame();
    Frames(3);
    EXPECT_EQ(Number("updates"), c.updates);
    AppController::ResumeGame();
    Frame();
    // One more frame runs after the resume: the case that ran goes from 3 to 4, the started but
    // paused one from 0 to 1, and those never started stay at 0.
    EXPECT_EQ(Number("updates"), c.started ? c.updates + 1 : 0);  // resuming restarts both
    // The engine is reset inside the loop so that the next case starts from nothing, and the
    // static port is set to -1, which keeps the inspector off.
    engine::ResetForTests();
    JsEnvMgr::DebuggerPort = -1;
  }
}

TEST_F(JsEnvMgrTest, ScriptTimersStandStillWhilePaused) {
  JsEnvMgr* mgr = Mgr("globalThis.fired = 0; setInterval(() => { globalThis.fired++; }, 0);");
  mgr->StartMainTs();
  AppController::PauseGame();
  Frames(5);
  // The interval has no delay, so five frames would be likely to fire it if the event loop were
  // running.
  EXPECT_EQ(Number("fired"), 0);
  AppController::ResumeGame();
  // Timers follow the real clock, not the frame count, so the loop allows up to 200 frames and
  // stops at the first firing.
  for (int i = 0; i < 200 && Number("fired") == 0; ++i) Frame();
  EXPECT_GT(Number("fired"), 0);
}

TEST_F(JsEnvMgrTest, ThrowingJsUpdateIsLoggedEveryFrameAndTheHostGoesOn) {
  // The code is written to the field after Mgr was given an empty bundle, which works because it
  // is read only when the script starts.
  Mgr("")->_jsCode = "globalThis.n = 0;";
  Mgr()->StartMainTs();
  AppController::Singleton()->jsUpdate = Fn("() => { globalThis.n++; throw new Error('update failed'); }");
  Frames(4);
  // Four frames give four calls and four log lines: an exception neither removes the function nor
  // silences later reports.
  EXPECT_EQ(Number("n"), 4);
  EXPECT_EQ(log().Count("update failed"), 4);
}

TEST_F(JsEnvMgrTest, ABundleThatImportsItselfWhileStartingGetsItselfAsItStands) {
  JsEnvMgr* mgr = Mgr(
      "export const tag = 'main';\n"
      "globalThis.sync = require('main').tag;\n"
      "import('main').then((ns) => { globalThis.later = ns.tag; });\n");
  // The tag is exported before the bundle requires itself, so the inner require can already see
  // it. Evaluating the bundle anew at that point would recurse without end.
  mgr->StartMainTs();
  EXPECT_TRUE(mgr->bStartMainTS);
  EXPECT_EQ(Text("sync"), "main");
  // The dynamic import settles through a promise, so its result is read only after some frames.
  Frames(2);
  EXPECT_EQ(Text("later"), "main");
}

TEST_F(JsEnvMgrTest, NodeGlobalsAreAbsentInTheBundle) {
  Mgr(
      "globalThis.seen = ['process', 'Buffer', 'global', 'fetch', 'module', 'exports', '__filename', "
      "'__dirname', 'FormData', 'Headers', 'Request', 'Response', 'crypto']"
      ".filter((n) => typeof globalThis[n] !== 'undefined').join(',');\n"
      "globalThis.fs = typeof require('fs').readFileSync;\n")
      ->StartMainTs();
  // Only names that exist survive the filter. That module and exports are missing too does not
  // stop bundles from using them, as they belong to the module's scope and not to the global
  // object.
  EXPECT_EQ(Text("seen"), "");
  EXPECT_EQ(Text("fs"), "undefined");  // every name resolves to the bundle, never to node's modules
}

TEST_F(JsEnvMgrTest, EachSpecifierIsItsOwnModuleOverTheSameBundle) {
  JsEnvMgr* mgr = Mgr(kCountingBundle);
  mgr->StartMainTs();
  mgr->EvalByModule("GameEntry_Pack");
  mgr->EvalByModule("GameEntry_Pack");  // cached by specifier
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "EvalByModule : GameEntry_Pack"));
  // "main" is the first run and "GameEntry_Pack" the second; the repeated call adds none.
  EXPECT_EQ(Number("runs"), 2);
}

TEST_F(JsEnvMgrTest, ALateChangeOfTheBundleChangesNothing) {
  JsEnvMgr* mgr = Mgr("globalThis.which = 'first';");
  mgr->StartMainTs();
  mgr->SetJsCode("globalThis.which = 'second';");
  // A specifier not used before forces a new evaluation, and even that one still uses the text the
  // environment started with.
  mgr->EvalByModule("other");
  EXPECT_EQ(Text("which"), "first");
}

TEST_F(JsEnvMgrTest, EvalHandsTheModuleNameToRequireAsAValue) {
  JsEnvMgr* mgr = Mgr(kCountingBundle);
  // The quotes and the bracket would end a string literal if the name were pasted into source
  // code, and injected would then be set. It has to arrive as one odd but ordinary module name,
  // evaluated once.
  mgr->Eval("it's \"quoted\"'); globalThis.injected = true; ('");
  EXPECT_EQ(Number("runs"), 1);
  EXPECT_EQ(Text("typeof globalThis.injected"), "undefined");
  // The typed form also returns the bundle's bind export, and the new name brings the count to 2.
  BindJsNode binder = mgr->Eval<BindJsNode>("a'b");
  EXPECT_TRUE(binder);
  EXPECT_EQ(Number("runs"), 2);
}

TEST_F(JsEnvMgrTest, BindersComeFromTheBindExport) {
  struct Case {
    const char* bundle;
    bool binder;
    bool throws;
  };
  // A missing or null export gives an empty binder that callers can test, while an export that is
  // present but cannot be called, such as 42, is an error.
  const Case kCases[] = {
      {"module.exports.bind = () => {};", true, false},
      {"export function bind() {}", true, false},
      {"module.exports.other = 1;", false, false},
      {"export const bind = null;", false, false},
      {"module.exports.bind = 42;", false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bundle);
    JsEnvMgr* mgr = Mgr(c.bundle);
    mgr->DisposeEnv();
    if (c.throws) {
      EXPECT_THROW(mgr->EvalByModule<BindJsBehavior>("m"), js::ScriptError);
      EXPECT_THROW(mgr->Eval<BindJsBehavior>("m"), js::ScriptError);
      continue;
    }
    EXPECT_EQ(static_cast<bool>(mgr->EvalByModule<BindJsBehavior>("m")), c.binder);
    // The second name keeps the module cache from answering, so Eval has to load a module itself.
    EXPECT_EQ(static_cast<bool>(mgr->Eval<BindJsBehavior>("m2")), c.binder);
  }
}

TEST_F(JsEnvMgrTest, BindNodeAddsOneNodeAndCallsTheBinderWithIt) {
  JsEnvMgr* mgr = Mgr(kCountingBundle);
  auto* target = engine::SceneObject::Create("target");
  mgr->BindNode(target, "panel");
  // The second call finds the node already there and adds no other, but it does call the binder
  // again, so the same id appears twice.
  mgr->BindNode(target, "panel");
  ASSERT_EQ(target->GetAll<JsNode>().size(), 1u);
  const std::string id = std::to_string(target->Get<JsNode>()->InstanceId());
  EXPECT_EQ(Text("bound.join(',')"), id + "," + id);
}

TEST_F(JsEnvMgrTest, BindNodeWithoutABindExportOnlyAddsTheNode) {
  JsEnvMgr* mgr = Mgr("globalThis.loaded = true;");
  auto* target = engine::SceneObject::Create("target");
  // A bundle without bind is no error for BindNode: the node is added and nothing is called.
  mgr->BindNode(target, "panel");
  EXPECT_NE(target->Get<JsNode>(), nullptr);
  EXPECT_EQ(Text("typeof globalThis.bound"), "undefined");
}

TEST_F(JsEnvMgrTest, EvalByFunctionGivesTheExportAsACallback) {
  JsEnvMgr* mgr = Mgr("export function go() { globalThis.went = (globalThis.went || 0) + 1; }");
  auto go = mgr->EvalByFunction("m", "go");
  ASSERT_TRUE(go);
  // Fetching the export does not run it, so went is 1 after this single call.
  go();
  EXPECT_EQ(Number("went"), 1);
  // A name the module does not export gives an empty callback, not an exception.
  EXPECT_FALSE(mgr->EvalByFunction("m", "absent"));
}

TEST_F(JsEnvMgrTest, LaunchRunsTheSecondEntryOncePerProcess) {
  Mgr(kCountingBundle)->StartMainTs();
  auto* launcher = engine::SceneObject::Create("launcher")->Add<GameLauncher>();
  launcher->AppFrameRate = 30;
  launcher->Launch();
  // The rate is changed between the launches so that a second launch with any effect would show as
  // 45 instead of 30.
  launcher->AppFrameRate = 45;
  launcher->Launch();
  EXPECT_TRUE(GameLauncher::s_HasLaunched);
  EXPECT_EQ(engine::FrameTime::TargetFrameRate(), 30);
  EXPECT_EQ(Number("runs"), 2);  // "main", then "GameEntry_Pack" once
}

TEST_F(JsEnvMgrTest, DebuggerListensOnTheConfiguredPort) {
  struct Case {
    int port;
    bool listening;
  };
  // Port 0 lets the system choose a free port, so the check asks only for a positive number, while
  // -1 opens none.
  constexpr Case kCases[] = {{-1, false}, {0, true}};
  for (const auto& c : kCases) {
    // The port is a static that is read when an environment is built, so it is set before the old
    // environment is dropped and Env makes the next.
    JsEnvMgr::DebuggerPort = c.port;
    JsEnvMgr* mgr = Mgr("");
    mgr->DisposeEnv();
    int port = mgr->Env().InspectorPort();
    EXPECT_EQ(port > 0, c.listening) << port;
  }
}

// Any app on a phone reaches 127.0.0.1: an Android build listens only when it
// was made with script debugging; the desktop host keeps its port setting.
TEST(DebuggerPolicy, AndroidListensOnlyWithScriptDebugging) {
  struct Case {
    int requested;
    bool android, debugging;
    int port;
  };
  // On Android without script debugging even 0 becomes -1, since 0 would still open a port.
  // Debugging only permits listening: a requested -1 stays -1 although the flag is set.
  const Case cases[] = {
      {9229, false, false, 9229}, {0, false, false, 0},   {-1, false, true, -1},
      {9229, true, false, -1},    {0, true, false, -1},   {9229, true, true, 9229},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(script::DebuggerPortFor(c.requested, c.android, c.debugging), c.port)
        << c.requested << " android " << c.android << " debugging " << c.debugging;
  }
  EXPECT_FALSE(script::kScriptDebuggingBuild) << "off unless the build asks for it";
  // The form with one argument takes the platform and the debugging flag from the build itself.
  EXPECT_EQ(script::DebuggerPortFor(9229), 9229) << "this desktop build keeps the setting";
}

}  // namespace
}  // namespace script_test
