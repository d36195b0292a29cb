#pragma once
// A number text that rolls to a new value: each change appends a float
// tween from the old to the new value (unitTime seconds per unit of
// difference) to one long-lived sequence, so changes queue one after
// another; every step writes the largest integer not above the running
// value. The scale form also restarts a curve-driven pulse (scaleCurve from
// scaleCurveAsset, curve_drive.h) at every write.
//
// The first run (or the first change, whichever comes first) takes the text
// widget of the object ("" counts as "0"), reads the shown number, and
// builds the pulse; a missing text, a missing curve asset or a text that is
// not an integer raise an error there and nothing animates.
#include <cstdint>
#include <memory>

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"
#include "platform/tween/sequence.h"
#include "scene/animation_curve_asset.h"

class CommonAnim_NumberChange : public engine::Component {
 public:
  CommonAnim_NumberChange() : Component(engine::StepMask::None) {}

  float unitTime = 0.1f;  // seconds per unit of difference
  std::shared_ptr<AnimationCurveAsset> scaleCurveAsset;
  std::shared_ptr<engine::AnimationCurve> scaleCurve;
  engine::Ref<engine::Text> txtCom;
  int _oldValue = 0;
  tween::SequenceHandle numberSequence;
  float _totaltime = 1;
  float timeCount = 0;
  tween::TweenHandle scaleTween;
  float _curveTime = 0;

  void SetNumber_RollAnim(int newValue);
  void SetNumber_ScaleAnim(int newValue);
  void _DoCurveScale();

 protected:
  void OnFirstFrame() override { Init(); }
  void OnDestroy() override;

 private:
  void Init();
  void Roll(int newValue, bool pulse);

  bool initialised_ = false;
};
