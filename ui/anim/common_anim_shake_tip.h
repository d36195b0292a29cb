#pragma once
// A shake that every instance plays in step on one class clock
// (shared_clock.h) along the class curve "curve_shake_tip": while the clock
// shows, the local rotation about z is `angle` degrees, otherwise 0 (the
// other two angles are kept). The curve is loaded once per class by the
// first enable; until it is there nothing moves.
#include <memory>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"
#include "ui/anim/shared_clock.h"

class CommonAnim_ShakeTip : public engine::Component {
 public:
  static constexpr const char* kCurveName = "curve_shake_tip";

  CommonAnim_ShakeTip() : Component(engine::StepMask::Frame | engine::StepMask::Late) {}

  float timeScale = 1;
  static inline float synTimeCount = 0;
  static inline float curveTime = 1;
  static inline float cdTime = 4;
  static inline std::shared_ptr<engine::AnimationCurve> curve;
  static inline bool bUpdateTime = false;
  static inline float angle = 0;

  // The class clock and curve back to their first state (tests).
  static void ResetClassState();

 protected:
  void OnEnable() override;
  void OnFrame() override;
  void OnLateFrame() override { bUpdateTime = false; }
};
