#pragma once
// UIButtonRepair: shows a restart button when the scripts have not entered
// the game 40 s of scaled time after the component was created. Entering
// the game (the framework event GameEnteredTS) before then stops the wait;
// once shown the button stays shown. The button starts hidden; a missing
// button is a null-reference error at start.
//
// OnRepairClick and RestartGame do nothing: they are the points a
// description binds the restart button's click to.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

class UIButtonRepair : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 40;

  UIButtonRepair() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::SceneObject> btn_restart;
  bool IsEnteredGame() const { return _isEnteredGame; }

  void OnRepairClick() {}
  void RestartGame() {}

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  engine::Routine WaitForGame();
  void OnGameEntered();

  bool _isEnteredGame = false;
  engine::RoutineHandle wait_;
};
