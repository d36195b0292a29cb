/*
 * Evaluates the second entry module at most once between engine resets; the reset step registered
 * at load clears the flag that guards it.
 */
#include "script/game_launcher.h"

#include "platform/engine/engine.h"
#include "platform/engine/frame_time.h"
#include "script/js_env_mgr.h"
#include "ui/red_dot/red_dot_manager.h"

namespace {

const bool kResetRegistered = [] {
  engine::AddResetStep([] { GameLauncher::s_HasLaunched = false; });
  return true;
}();

}  // namespace

void GameLauncher::Launch() {
  if (s_HasLaunched) return;
  engine::FrameTime::SetTargetFrameRate(AppFrameRate);
  // Raised before the module runs, so a Launch called from inside it returns at once.
  s_HasLaunched = true;
  JsEnvMgr::GetInstance()->EvalByModule("GameEntry_Pack");
}

void GameLauncher::OnCreate() { RedDotManager::Create(true); }
