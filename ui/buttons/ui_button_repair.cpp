/*
 * Runs a timeout against an event: a routine started at creation reveals btn_restart after the
 * wait, unless the game-entered event sets the flag and stops the routine first.
 */
#include "ui/buttons/ui_button_repair.h"

#include "boot/core.h"
#include "boot/framework_events.h"
#include "runtime/errors.h"

void UIButtonRepair::OnCreate() {
  wait_ = StartRoutine(WaitForGame());
  // The handler captures a Ref instead of this, so an event that arrives after the component is
  // gone does nothing.
  engine::Ref<UIButtonRepair> self(this);
  GameFramework::Core::Interface()
      ->RegisterEvent<GameFramework::CoreSystem::GameEnteredTS>([self](const auto&) {
        if (UIButtonRepair* repair = self.Get()) repair->OnGameEntered();
      })
      .UnRegisterWhenDestroyed(GetSceneObject());
}

void UIButtonRepair::OnFirstFrame() {
  engine::SceneObject* button = btn_restart.Get();
  if (!button) throw runtime::NullReferenceError("UIButtonRepair \"" + Name() + "\" has no btn_restart");
  button->SetActive(false);
}

void UIButtonRepair::OnGameEntered() {
  _isEnteredGame = true;
  if (wait_) StopRoutine(wait_);
  wait_ = {};
}

engine::Routine UIButtonRepair::WaitForGame() {
  co_await engine::WaitSeconds{kWaitSeconds};
  // The routine is about to end, so its handle is cleared and a later OnGameEntered has nothing to
  // stop.
  wait_ = {};
  if (_isEnteredGame) co_return;
  if (engine::SceneObject* button = btn_restart.Get()) button->SetActive(true);
}
