#pragma once
// Delayed activation: when it first runs, the component hides its own object
// and shows it again after `delayTime` seconds of game time. The delayed
// call is a named one ("Play") that still fires while the object is
// inactive, which a frame-stepped routine on the hidden object would not.
#include <string_view>

#include "platform/engine/component.h"

class DelayPlay : public engine::Component {
 public:
  DelayPlay() : engine::Component(engine::StepMask::None) {}
  ~DelayPlay() override;

  float delayTime = 0;

  // Shows the object again.
  void Play();
  // Whether the delayed "Play" is still to come.
  bool IsInvoking(std::string_view method = "Play") const { return method == "Play" && hook_ >= 0; }

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void Schedule(float delay);
  void Cancel();

  int hook_ = -1;
};
