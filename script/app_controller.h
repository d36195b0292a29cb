#pragma once
// Application hooks for the scripts: focus, pause and quit notices, the
// per-frame hook the script tick calls, and the pause switch that stops the
// script tick. A scene singleton: a scene load ends it, and the next use
// makes a fresh one whose hooks the scripts fill again.
#include "platform/js/function.h"
#include "runtime/singletons/singleton_mono.h"

class AppController : public SingletonMono<AppController> {
 public:
  static constexpr const char* TypeFullName() { return "AppController"; }

  AppController() : SingletonMono(engine::StepMask::None) {}

  js::Function jsOnApplicationQuit;
  js::Function jsOnApplicationPause;
  js::Function jsOnApplicationFocus;
  js::Function jsUpdate;  // called by the script tick after each step

  // The game is paused: the script tick and jsUpdate are skipped.
  static inline bool bPauseGame = false;

  // Tells the framework that the scripts have entered the game proper.
  void ListenTSEnteredGame();
  // Time scale 0, then paused.
  static void PauseGame();
  // Time scale 1, then resumed.
  static void ResumeGame();
  static bool IsGamePause() { return bPauseGame; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnApplicationFocus(bool focused);
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  int listeners_[3] = {0, 0, 0};
};
