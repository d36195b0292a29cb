#pragma once
// A panel that pops in when shown: on every enable its uniform scale runs
// along the class curve "curve_panel_pop" (curve_drive.h) over curveTime
// seconds, then onPanelShowAnimEnd runs. The curve is loaded once per class,
// by the first enable (enables during a pending load load again; the last
// to finish wins, and curveTime takes that instance's timeScale). A curve
// that can not be loaded is logged and the panel does not pop.
#include <functional>
#include <memory>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"

class CommonAnim_PanelScale : public engine::Component {
 public:
  static constexpr const char* kCurveName = "curve_panel_pop";

  CommonAnim_PanelScale() : Component(engine::StepMask::None) {}

  float timeScale = 1;
  float timeCount = 0;
  static inline float curveTime = 1;
  static inline std::shared_ptr<engine::AnimationCurve> curve;
  std::function<void()> onPanelShowAnimEnd;

  // The class curve and duration back to their first state (tests).
  static void ResetClassState();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Pop();
};
