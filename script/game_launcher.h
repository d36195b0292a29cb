#pragma once
// Starts the second entry module ("GameEntry_Pack") and sets the frame rate,
// once per process.
#include <string>

#include "platform/engine/component.h"

class GameLauncher : public engine::Component {
 public:
  GameLauncher() : engine::Component(engine::StepMask::None) {}

  std::string EntryScript = "GameEntry";  // for the scripts
  int AppFrameRate = 60;
  bool SkipGuide = false;                 // for the scripts
  std::string UseUID;                     // for the scripts
  static inline bool s_HasLaunched = false;

  void Launch();
  // The creation step (scripts may run it again): makes the red-dot
  // manager of this scene unless there is one.
  void OnCreate() override;
};
