/*
 * Advances named clip states, blends their weights and records the times they would show. Play and
 * CrossFade choose which states are enabled; OnFrame then steps the fade, moves the time, applies
 * the wrap mode and stores the sampled time, in that order. A state's enabled flag is what counts
 * as playing, and a finished fade-out or a one-shot clip clears it.
 */
#include "platform/engine/render/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"

namespace engine {

float AnimationState::SampledTime() const {
  if (length_ <= 0) return 0;
  switch (wrapMode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of time, so backward play needs the shift: with length 4, time -1
      // gives -1 and then 3.
      float t = std::fmod(time, length_);
      return t < 0 ? t + length_ : t;
    }
    case WrapMode::PingPong: {
      // One cycle is there and back, twice the length. With length 2, time 3 folds to 4 - 3 = 1.
      float t = std::fmod(std::fabs(time), 2 * length_);
      return t > length_ ? 2 * length_ - t : t;
    }
    default:
      return std::clamp(time, 0.0f, length_);
  }
}

AnimationState* LegacyAnimation::AddClip(std::string name, float length, WrapMode wrap) {
  // An existing state is updated in place, so names stay unique and pointers to it remain valid;
  // its time and enabled flag are kept.
  if (AnimationState* s = State(name)) {
    s->length_ = length;
    s->wrapMode = wrap;
    return s;
  }
  states_.push_back(std::make_shared<AnimationState>(std::move(name), length, wrap));
  return states_.back().get();
}

// Drops the component's share of the state. A raw pointer from State or States dangles afterwards
// unless someone holds a shared one.
void LegacyAnimation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [&](const auto& s) { return s->Name() == name; });
}

AnimationState* LegacyAnimation::State(std::string_view name) {
  for (auto& s : states_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

std::shared_ptr<AnimationState> LegacyAnimation::SharedState(std::string_view name) {
  for (auto& s : states_) {
    if (s->Name() == name) return s;
  }
  return nullptr;
}

std::vector<AnimationState*> LegacyAnimation::States() {
  std::vector<AnimationState*> out;
  for (auto& s : states_) out.push_back(s.get());
  return out;
}

bool LegacyAnimation::Play(std::string_view name) {
  std::string_view wanted = name;
  if (wanted.empty()) wanted = defaultClip;
  // The choice falls from the given name to defaultClip to the first state. When nothing is found
  // the method returns before touching any state, so the current animation goes on.
  AnimationState* target = wanted.empty() ? (states_.empty() ? nullptr : states_.front().get()) : State(wanted);
  if (!target) {
    EngineLog::Error("animation state \"" + std::string(wanted) + "\" not found on " + Name());
    return false;
  }
  for (auto& s : states_) {
    if (s.get() != target && s->enabled) {
      s->enabled = false;
      s->time = 0;
    }
    // Fades are cancelled on all states, the target included, so a half-finished blend can't later
    // stop or dim it.
    s->fadeRate_ = 0;
    s->weight = 1;
  }
  target->enabled = true;
  return true;
}

bool LegacyAnimation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = State(name);
  if (!target) {
    EngineLog::Error("animation state \"" + std::string(name) + "\" not found on " + Name());
    return false;
  }
  // Written as a negation so that NaN also takes the immediate path instead of becoming a rate.
  if (!(fadeLength > 0)) {
    Play(name);
    target->weight = 1;
    target->fadeRate_ = 0;
    return true;
  }
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled) continue;
    // The rate is for a full swing of weight: a fade of 0.5 gives -2 per second, so a state
    // already at 0.5 stops after 0.25 seconds.
    s->fadeRate_ = -1 / fadeLength;
  }
  // A target that is already playing keeps its weight, so reversing a fade midway causes no jump.
  if (!target->enabled) target->weight = 0;
  target->enabled = true;
  target->fadeRate_ = target->weight < 1 ? 1 / fadeLength : 0;
  return true;
}

void LegacyAnimation::StepFade(AnimationState& s, float dt) {
  if (s.fadeRate_ == 0) return;
  s.weight += s.fadeRate_ * dt;
  if (s.fadeRate_ > 0 && s.weight >= 1) {
    s.weight = 1;
    s.fadeRate_ = 0;
  } else if (s.fadeRate_ < 0 && s.weight <= 0) {
    s.weight = 1;  // ready for the next play
    s.fadeRate_ = 0;
    s.enabled = false;
    s.time = 0;
  }
}

void LegacyAnimation::Rewind() {
  for (auto& s : states_) s->time = 0;
}

void LegacyAnimation::Rewind(std::string_view name) {
  if (AnimationState* s = State(name)) s->time = 0;
}

void LegacyAnimation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
    s->fadeRate_ = 0;
    s->weight = 1;
  }
}

void LegacyAnimation::Stop(std::string_view name) {
  if (AnimationState* s = State(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool LegacyAnimation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->Name() == name) return s->enabled;
  }
  return false;
}

void LegacyAnimation::Sample() {
  ++sampleCount_;
  for (auto& s : states_) {
    if (s->enabled) s->lastSampled_ = s->SampledTime();
  }
}

void LegacyAnimation::OnEnable() {
  // The checks keep a running state from being replaced and avoid the error Play logs when there
  // are no states.
  if (playAutomatically && !IsPlaying() && !states_.empty()) Play();
}

void LegacyAnimation::OnFrame() {
  const float dt = FrameTime::DeltaTime();
  for (auto& s : states_) {
    if (!s->enabled) continue;
    StepFade(*s, dt);
    // The fade may just have stopped and rewound the state; going on would move its time off 0.
    if (!s->enabled) continue;
    s->time += dt * s->speed;
    const bool once = s->wrapMode == WrapMode::Once || s->wrapMode == WrapMode::Default;
    if (once && s->length_ >= 0 && (s->time >= s->length_ || s->time < 0)) {
      // The end pose is recorded before the rewind, so LastSampledTime shows the clip's end, or 0
      // when played backwards, rather than the reset time.
      s->lastSampled_ = s->time < 0 ? 0 : s->length_;
      s->enabled = false;
      s->time = 0;
      continue;
    }
    if (s->wrapMode == WrapMode::ClampForever) s->time = std::clamp(s->time, 0.0f, s->length_);
    s->lastSampled_ = s->SampledTime();
  }
}

}  // namespace engine
