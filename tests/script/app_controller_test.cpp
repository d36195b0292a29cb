/*
 * Checks the native side of what scripts use: the pause state and application hooks, the audio
 * call, the manager getters and the byte buffer helpers. Notices raised on engine::App reach the
 * controller through its listeners, which change the pause state and then call the script hooks.
 * The hooks push into a global script array that is read back as joined text, so one comparison
 * covers both the calls and their order. Tests that make script functions start the environment
 * with Mgr("") first, while the buffer tests need neither fixture nor scripts.
 */
#include <gtest/gtest.h>

#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/app.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"
#include "script/app_controller.h"
#include "script/buffer_util.h"
#include "script/js_call.h"
#include "script/mgrs.h"
#include "script_test_support.h"
#include "runtime/errors.h"

namespace script_test {
namespace {

using AppControllerTest = ScriptTest;

TEST_F(AppControllerTest, FocusChangesPauseAndResumeWhateverCameBefore) {
  struct Step {
    const char* what;
    bool paused;
    float scale;
  };
  // The controller has to exist before the first notice, since it is the one that listens.
  AppController::Singleton();
  // Starting at 0.5 shows that a resume sets the scale to 1 and does not restore the earlier
  // value.
  engine::FrameTime::SetTimeScale(0.5f);
  const auto run = [](const std::string& what) {
    if (what == "script pause") AppController::PauseGame();
    if (what == "script resume") AppController::ResumeGame();
    if (what == "focus lost") engine::App::RaiseFocus(false);
    if (what == "focus gained") engine::App::RaiseFocus(true);
    if (what == "system pause") engine::App::RaisePause(true);
  };
  // Each step starts from the state the step before left behind. There is one shared pause state
  // and the last call wins: gaining focus also ends a pause made by script, and a script resume
  // ends a system pause.
  constexpr Step kSteps[] = {
      {"script pause", true, 0},  {"focus lost", true, 0},     {"focus gained", false, 1},
      {"script pause", true, 0},  {"focus gained", false, 1},  {"focus lost", true, 0},
      {"system pause", true, 0},  {"script resume", false, 1},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.what);
    run(s.what);
    EXPECT_EQ(AppController::IsGamePause(), s.paused);
    EXPECT_EQ(engine::FrameTime::TimeScale(), s.scale);
  }
}

TEST_F(AppControllerTest, HooksSeeTheNewPauseStateAndAreClearedOnDestroy) {
  Mgr("");
  AppController* controller = AppController::Singleton();
  Eval("globalThis.seen = [];");
  controller->jsOnApplicationPause = Fn("() => { globalThis.seen.push('pause'); }");
  controller->jsOnApplicationQuit = Fn("() => { globalThis.seen.push('quit'); }");
  controller->jsUpdate = Fn("() => {}");
  // The focus hook reads the flag the notice has just changed.
  controller->jsOnApplicationFocus = Fn("(f) => { globalThis.seen.push('focus:' + globalThis.paused()); }");
  // Gives scripts a paused() function that reads the native flag. The focus hook looks the name up
  // only when it is called, so defining it after the hook is fine.
  Mgr()->Env().SetGlobal("paused", [](v8::Local<v8::Context> context) {
    return JsEnvMgr::GetInstance()->Env().NewFunction(
        [](const v8::FunctionCallbackInfo<v8::Value>& info) {
          info.GetReturnValue().Set(AppController::IsGamePause());
        },
        "paused");
  });
  engine::App::RaiseFocus(false);
  engine::App::RaiseFocus(true);
  engine::App::RaisePause(true);
  // Losing focus reports true and gaining it false, so the flag changes before the hook is called.
  EXPECT_EQ(Text("seen.join(',')"), "focus:true,focus:false,pause");

  engine::DestroyImmediate(controller->GetSceneObject());
  EXPECT_TRUE(controller->jsOnApplicationQuit.IsEmpty());
  EXPECT_TRUE(controller->jsOnApplicationFocus.IsEmpty());
  EXPECT_TRUE(controller->jsOnApplicationPause.IsEmpty());
  EXPECT_TRUE(controller->jsUpdate.IsEmpty());
  engine::App::RaiseFocus(false);  // the listeners went with it
  engine::App::Quit();
  EXPECT_EQ(Text("seen.join(',')"), "focus:true,focus:false,pause");
  // Once the old controller is destroyed, the next request makes a new one, and no hook is carried
  // over to it.
  AppController* fresh = AppController::Singleton();
  EXPECT_NE(fresh, controller);
  EXPECT_TRUE(fresh->jsUpdate.IsEmpty());
}

TEST_F(AppControllerTest, ListenTSEnteredGameSendsTheFrameworkEvent) {
  int received = 0;
  // The handler is registered before the send, and a count of exactly 1 also rules out a double
  // dispatch.
  GameFramework::Core::Interface()->RegisterEvent<GameFramework::CoreSystem::GameEnteredTS>(
      [&](const auto&) { ++received; });
  AppController::Singleton()->ListenTSEnteredGame();
  EXPECT_EQ(received, 1);
}

TEST_F(AppControllerTest, PlayAudioNeedsANameAndAHook) {
  JSCall::PlayAudio("click");  // no hook yet: nothing
  Mgr("");
  // The script first creates the array; its last expression, the arrow function, is what becomes
  // the hook.
  JSCall::PlayAudioMethod = Fn("globalThis.played = []; (n) => { globalThis.played.push(n); }");
  // The cast picks the overload for C strings. Had either call without a name reached the hook,
  // its entry would show as an extra comma in the joined text.
  JSCall::PlayAudio(static_cast<const char*>(nullptr));
  JSCall::PlayAudio(std::nullopt);
  JSCall::PlayAudio("click");
  EXPECT_EQ(Text("played.join(',')"), "click");
}

TEST_F(AppControllerTest, ManagerGettersCreateEachSingletonOnce) {
  EXPECT_EQ(Mgrs::LanguageMgr(), Mgrs::LanguageMgr());
  EXPECT_NE(Mgrs::LanguageMgr(), nullptr);
  EXPECT_EQ(Mgrs::WebRequest(), Mgrs::WebRequest());
}

TEST(BufferUtil, CopyChecksItsRangeWithoutOverflow) {
  const ByteArray source = {1, 2, 3, 4};
  struct Case {
    int offset;
    int length;
    bool ok;
  };
  // An empty copy at the very end (4, 0) is allowed, but a start beyond it (5, 0) is not. In the
  // last two rows offset + length exceeds the int range, so a check that simply added them could
  // wrap and let them pass.
  constexpr Case kCases[] = {{0, 4, true},  {4, 0, true},          {1, 2, true},  {3, 2, false},
                             {-1, 1, false}, {0, -1, false},       {5, 0, false},
                             {1, 0x7FFFFFFF, false}, {0x7FFFFFFF, 1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.length));
    if (c.ok) {
      ByteArray copy = BufferUtil::Copy(source, c.offset, c.length);
      EXPECT_EQ(copy, ByteArray(source.begin() + c.offset, source.begin() + c.offset + c.length));
    } else {
      EXPECT_THROW(BufferUtil::Copy(source, c.offset, c.length), runtime::ArgumentError);
    }
  }
  EXPECT_THROW(BufferUtil::Create(-1), runtime::ArgumentError);
}

TEST(BufferUtil, BuffersShareTheirArray) {
  auto bytes = std::make_shared<ByteArray>(BufferUtil::Create(3));
  ArrayBuffer buffer = BufferUtil::ToBuffer(bytes);
  // The same shared array comes back, not an equal one.
  EXPECT_EQ(BufferUtil::ToBytes(buffer), bytes);
  // Copying a range makes a new array: its index 0 is index 1 of the source, and writing 9 there
  // leaves the source at 0.
  ArrayBuffer copy = BufferUtil::Copy(buffer, 1, 2);
  (*copy.Bytes)[0] = 9;
  EXPECT_EQ((*bytes)[1], 0);
  EXPECT_EQ(BufferUtil::Connect({1}, {2, 3}), (ByteArray{1, 2, 3}));
}

}  // namespace
}  // namespace script_test
