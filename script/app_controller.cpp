/*
 * Carries application focus, pause and quit notices to script hooks and switches the game between
 * paused and running. Creation registers three listeners that capture this instance, and
 * destruction removes them before dropping the hooks. Focus changes also set the time scale and
 * the static pause flag, while a pause notice just calls its hook.
 */
#include "script/app_controller.h"

#include "boot/core.h"
#include "boot/framework_events.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_time.h"
#include "script/delegate_call.h"

namespace {

// The pause flag outlives the instance; an engine reset starts unpaused.
const bool kResetRegistered = [] {
  // Runs during static initialization; the constant exists for this side effect.
  engine::AddResetStep([] { AppController::bPauseGame = false; });
  return true;
}();

}  // namespace

void AppController::ListenTSEnteredGame() {
  GameFramework::Core::Interface()->SendEvent(GameFramework::CoreSystem::GameEnteredTS{});
}

void AppController::PauseGame() {
  engine::FrameTime::SetTimeScale(0);
  bPauseGame = true;
}

void AppController::ResumeGame() {
  // The scale goes to 1, not back to whatever it was before the pause.
  engine::FrameTime::SetTimeScale(1);
  bPauseGame = false;
}

void AppController::OnCreate() {
  SingletonMono::OnCreate();
  // The lambdas hold a raw this, so the ids are kept to remove them before the instance goes away.
  listeners_[0] = engine::App::AddFocusListener([this](bool focused) { OnApplicationFocus(focused); });
  listeners_[1] = engine::App::AddPauseListener([this](bool paused) { OnApplicationPause(paused); });
  listeners_[2] = engine::App::AddQuitListener([this] { OnApplicationQuit(); });
}

void AppController::OnDestroy() {
  for (int& id : listeners_) {
    // Id 0 marks an empty slot, so a second pass removes nothing.
    if (id) engine::App::RemoveListener(id);
    id = 0;
  }
  jsOnApplicationQuit = {};
  jsOnApplicationPause = {};
  jsOnApplicationFocus = {};
  jsUpdate = {};
}

void AppController::OnApplicationFocus(bool focused) {
  // The flag changes first, so IsGamePause inside the hook gives the new state.
  if (focused) {
    ResumeGame();
  } else {
    PauseGame();
  }
  script::CallDelegate(this, "jsOnApplicationFocus", jsOnApplicationFocus);
}

void AppController::OnApplicationPause(bool) {
  script::CallDelegate(this, "jsOnApplicationPause", jsOnApplicationPause);
}

void AppController::OnApplicationQuit() { script::CallDelegate(this, "jsOnApplicationQuit", jsOnApplicationQuit); }
