// The script host end to end: a game bundle started as "main", a JsBehaviour
// the bundle creates and binds through a CommonJS module of the same text,
// the per-frame hook, preferences, a caught binding error, pause and resume
// through AppController, and quit through the application.
#include <gtest/gtest.h>

#include "platform/engine/app.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "runtime/player_prefs_ex.h"
#include "script/app_controller.h"
#include "script/components/js_behaviour.h"
#include "script/loader/mixer_loader.h"
#include "script_test_support.h"

namespace script_test {
namespace {

using engine::LogLevel;

// One text for every module name. Its import line makes it the ES module
// "main"; under the FileExtension kind rule the name "hero.cjs" runs the
// same text as a CommonJS module, which the first branch tells apart by the
// CommonJS wrapper's `module`. The text therefore holds no static import or
// export: the ES part imports the CommonJS part dynamically.
constexpr const char* kGameBundle = R"JS(
const game = (globalThis.game ??= { appFrames: 0, heroFrames: 0, pausedFrames: 0, timer: false, log: [] });
const note = (text) => { game.log.push(text); CS.Log.log(text); };

if (typeof module === "object") {
  // CommonJS "hero.cjs": the binder of the hero's JsBehaviour.
  module.exports.bind = (hero) => {
    note("bind " + hero.sceneObject.name + " as " + (hero instanceof CS.JsBehaviour ? "JsBehaviour" : "?"));
    hero.jsStart = () => note("hero start");
    hero.jsUpdate = () => {
      game.heroFrames++;
      // The components still run while the game is paused: the hero resumes it.
      if (CS.AppController.IsGamePause() && ++game.pausedFrames === 3) {
        note("resume after " + game.pausedFrames + " paused frames");
        CS.AppController.ResumeGame();
      }
    };
    hero.jsExecuteCommandEx = (command) => "hero heard " + command;
  };
} else {
import ("hero.cjs").then((hero) => note("main imported hero.cjs: bind is a " + typeof hero.bind));
  note("main start");
  const app = CS.AppController.Singleton;
  app.jsOnApplicationQuit = () => note("quit hook");
  app.jsUpdate = () => {
    game.appFrames++;
    if (game.appFrames === 5) {
      note("pause");
      CS.AppController.PauseGame();
    }
    if (game.appFrames >= 10 && game.timer) {
      note("quit at app frame " + game.appFrames);
      CS.Application.Quit();
    }
  };

  const hero = new CS.SceneObject("hero").AddComponent("JsBehaviour");
  hero.ModuleName = "hero.cjs";
  hero.InitJs();
  note(hero.ExecuteCommondEx("hello"));

  try {
    CS.PlayerPrefsEx.SetInt("best");
  } catch (e) {
    note("caught: " + e.message);
  }
  CS.PlayerPrefsEx.SetInt("best", 42);
  CS.PlayerPrefsEx.Save();
  note("best = " + CS.PlayerPrefsEx.GetInt("best"));
  setTimeout(() => { game.timer = true; note("timer fired"); }, 0);
}
)JS";

class ScriptHostEndToEnd : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The host registers its components for scene descriptions and scripts alike.
    engine::ComponentRegistry::Register<JsBehaviour>("JsBehaviour");
    savedMode_ = JsEnvMgr::ModuleKindMode;
    JsEnvMgr::ModuleKindMode = XOR::MixerLoader::Original | XOR::MixerLoader::FileExtension | XOR::MixerLoader::Content;
  }
  void TearDown() override {
    JsEnvMgr::ModuleKindMode = savedMode_;
    ScriptTest::TearDown();
  }

  std::string GameLog() { return Text("game.log.join('\\n')"); }

 private:
  int savedMode_ = 0;
};

TEST_F(ScriptHostEndToEnd, BundleRunsAGameFromMainToQuit) {
  JsEnvMgr* mgr = Mgr(kGameBundle);
  mgr->StartMainTs();
  ASSERT_TRUE(mgr->bStartMainTS);

  int frames = 0;
  while (!engine::App::QuitRequested() && frames < 500) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(engine::App::QuitRequested()) << GameLog();

  // Main's own steps, in order, then what the frames did.
  EXPECT_EQ(Text("game.log.slice(0, 5).join('|')"),
            "main start|bind hero as JsBehaviour|hero heard hello|caught: invalid arguments to SetInt|best = 42");
  const std::string story = GameLog();
  for (const char* line : {"main imported hero.cjs: bind is a function", "hero start", "timer fired", "pause",
                           "resume after 3 paused frames", "quit hook"}) {
    EXPECT_NE(story.find(line), std::string::npos) << line << "\n" << story;
  }
  EXPECT_LT(story.find("pause"), story.find("resume after"));
  EXPECT_LT(story.find("resume after"), story.find("quit at app frame"));

  // The hero's jsUpdate ran in every frame. It saw the pause first in the
  // frame whose script tick paused (the tick runs before the components) and
  // resumed in its third paused frame, so the tick and AppController's
  // jsUpdate skipped the two frames between.
  EXPECT_EQ(Number("game.heroFrames"), frames);
  EXPECT_EQ(Number("game.appFrames"), frames - 2);
  EXPECT_FALSE(AppController::IsGamePause());
  EXPECT_EQ(engine::FrameTime::TimeScale(), 1.0f);

  EXPECT_EQ(PlayerPrefsEx::GetInt("best", 0), 42);
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "开始执行MainTs"));
  EXPECT_TRUE(log().Contains("caught: invalid arguments to SetInt"));
  EXPECT_FALSE(log().Contains(LogLevel::Error, "unhandled"));

  // The hero the script made is a host component the module bound.
  engine::SceneObject* found = engine::Scenes::FindFirstActive("hero");
  ASSERT_NE(found, nullptr);
  auto* behaviour = found->Get<JsBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->ModuleName, "hero.cjs");
  EXPECT_FALSE(behaviour->jsUpdate.IsEmpty());
}

// With the host's default kind rule every bundle module has the kind of the
// text: the CommonJS part of this bundle is never reached, and the ES
// module's import of "hero.cjs" gets the ES module of that name.
TEST_F(ScriptHostEndToEnd, DefaultKindRuleGivesEveryBundleModuleTheTextsKind) {
  JsEnvMgr::ModuleKindMode = XOR::MixerLoader::Original | XOR::MixerLoader::Content;
  JsEnvMgr* mgr = Mgr("export const kind = typeof module === 'object' ? 'CommonJS' : 'ES module';\n");
  EXPECT_EQ(mgr->Env().ExecuteModule("main").Property("kind").ToString(), "ES module");
  EXPECT_EQ(mgr->Env().ExecuteModule("hero.cjs").Property("kind").ToString(), "ES module");
}

}  // namespace
}  // namespace script_test
