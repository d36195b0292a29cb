#pragma once
// Legacy animation as data: named states, each playing one clip of a given
// length. Nothing is posed; tests read the states' times and what was sampled.
//
// Time rules:
//   - Each frame (OnFrame) every enabled state gains scaled delta x speed.
//   - Once / Default: reaching the length stops the state and rewinds it to 0.
//     ClampForever: time holds at the length and the state keeps playing.
//     Loop and PingPong: time keeps growing; SampledTime() wraps it into the clip.
//   - Play(name) enables that state (its time is kept: a stopped state was
//     rewound by Stop) and stops every other state. Stop rewinds to 0.
//   - Sample() records the current pose of every enabled state at once
//     (SampledTime per state, and a count for tests).
//   - A disabled state keeps its time and does not advance.
//   - CrossFade(name, fade) enables that state like Play but blends: its
//     weight rises from where it is to 1, and every other playing state's
//     weight falls to 0, each over `fade` seconds of scaled time; a state
//     whose weight reaches 0 stops (and rewinds). A fade of 0 or less is Play.
//   - Rewind() sets every state's time to 0 without stopping any (Rewind(name)
//     one state).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

class AnimationState {
 public:
  AnimationState(std::string name, float length, WrapMode wrap)
      : wrapMode(wrap), name_(std::move(name)), length_(length) {}

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }

  float time = 0;
  float speed = 1;
  float weight = 1;
  bool enabled = false;
  WrapMode wrapMode;

  float NormalizedTime() const { return length_ > 0 ? time / length_ : 0; }
  void SetNormalizedTime(float t) { time = t * length_; }
  // The time within the clip that the pose shows.
  float SampledTime() const;
  // The pose time written by the last Sample() or frame step; -1 before any.
  float LastSampledTime() const { return lastSampled_; }
  // Fading in or out (CrossFade).
  bool IsFading() const { return fadeRate_ != 0; }

 private:
  friend class LegacyAnimation;
  std::string name_;
  float length_;
  float lastSampled_ = -1;
  float fadeRate_ = 0;  // weight per second (negative: fading out)
};

class LegacyAnimation : public Component {
 public:
  LegacyAnimation() : Component(StepMask::Frame) {}

  // Adds (or replaces the length of) a state; the first added is the default clip.
  AnimationState* AddClip(std::string name, float length, WrapMode wrap = WrapMode::Default);
  void RemoveClip(std::string_view name);
  AnimationState* State(std::string_view name);
  // In the order added.
  std::vector<AnimationState*> States();
  // Shared forms for holders outside the component (a removed state stays
  // readable to them, detached); null when there is no such state.
  std::shared_ptr<AnimationState> SharedState(std::string_view name);
  std::vector<std::shared_ptr<AnimationState>> SharedStates() const { return states_; }
  int StateCount() const { return static_cast<int>(states_.size()); }

  std::string defaultClip;  // empty: the first state
  bool playAutomatically = false;

  // False when there is no such state (logged).
  bool Play(std::string_view name = {});
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  void Sample();
  int SampleCount() const { return sampleCount_; }

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  void StepFade(AnimationState& s, float dt);

  std::vector<std::shared_ptr<AnimationState>> states_;
  int sampleCount_ = 0;
};

}  // namespace engine
