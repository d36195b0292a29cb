/*
 * Advances a play clock each frame and, unless looping, clears the playing flag at the end time.
 */
#include "platform/engine/render/particle_system.h"

#include <algorithm>

#include "platform/engine/frame_time.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnCreate() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnFrame() {
  if (!playing_) return;
  time_ += FrameTime::DeltaTime();
  // A delay of 1 to 2 with duration 5 ends at 7.
  const float end = std::max(main.startDelay.constantMin, main.startDelay.constantMax) + main.duration;
  if (!main.loop && time_ >= end) playing_ = false;
}

}  // namespace engine
