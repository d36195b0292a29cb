#pragma once
// Particle systems as data: the main module's timing values, the emission
// switch and a playing flag. No particles are simulated.
//
// Playing: Play() starts from time 0; the system's time grows by the scaled
// delta each frame while playing. A system that does not loop stops playing
// once its time reaches start delay (the larger constant) + duration; the
// particles' lifetime after that is not modelled. playOnAwake plays it the
// first time it is enabled.
#include "platform/engine/component.h"

namespace engine {

// A value given as one constant or as a range between two constants. A curve
// is represented only by its two constants.
struct ParticleValue {
  float constantMin = 0;
  float constantMax = 0;

  static ParticleValue Constant(float v) { return {v, v}; }
  static ParticleValue Between(float lo, float hi) { return {lo, hi}; }
};

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  ParticleValue startDelay = ParticleValue::Constant(0);
  ParticleValue startLifetime = ParticleValue::Constant(5);
  bool playOnAwake = true;
};

struct ParticleEmissionModule {
  bool enabled = true;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() : Component(StepMask::Frame) {}

  ParticleMainModule main;
  ParticleEmissionModule emission;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace engine
