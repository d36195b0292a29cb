#pragma once
// A scale pulse that every instance plays in step on one class clock
// (shared_clock.h) along the class curve "curve_scale_tip": while the clock
// shows, the local scale is the scale at the first run x `scale`, otherwise
// that scale. The curve is loaded once per class by the first enable (as
// the panel pop does); until it is there nothing moves.
#include <memory>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "ui/anim/shared_clock.h"

class CommonAnim_ScaleTip_Sync : public engine::Component {
 public:
  static constexpr const char* kCurveName = "curve_scale_tip";

  CommonAnim_ScaleTip_Sync() : Component(engine::StepMask::Frame | engine::StepMask::Late) {}

  float timeScale = 1;
  static inline float synTimeCount = 0;
  static inline float curveTime = 1;
  static inline float cdTime = 4;
  static inline std::shared_ptr<engine::AnimationCurve> curve;
  static inline bool bUpdateTime = false;
  static inline float scale = 0;
  engine::Vector3 _oriLocalScale{1, 1, 1};

  // The class clock and curve back to their first state (tests).
  static void ResetClassState();

 protected:
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnLateFrame() override { bUpdateTime = false; }
};
