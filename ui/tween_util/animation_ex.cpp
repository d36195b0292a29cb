/*
 * Wraps the legacy animation component in static helpers that look up a state and then act on it.
 * The forms that take a name return quietly when the component or state is missing. The forms
 * without a name use the first state in the list, apart from SetCurAniSpeed, which uses the
 * enabled one.
 */
#include "ui/tween_util/animation_ex.h"

namespace {

using engine::LegacyAnimation;

bool Missing(const LegacyAnimation* anim) { return !anim || anim->IsDestroyed(); }

LegacyAnimation* Require(LegacyAnimation* anim) {
  if (Missing(anim)) engine::detail::ThrowDestroyed();
  return anim;
}

}  // namespace

void AnimationEx::Play(Animation* anim, const std::string& name, std::function<void()>, float fade, bool isRewind,
                       float speed) {
  if (Missing(anim)) return;
  State* state = anim->State(name);
  if (!state) return;
  if (isRewind) anim->Rewind();
  // A state that is already playing is not faded in again, but it still gets the new speed below.
  if (!anim->IsPlaying(name)) anim->CrossFade(name, fade);
  state->speed = speed;
}

float AnimationEx::GetAnimLength(Animation* anim) {
  auto states = Require(anim)->States();
  return states.empty() ? 0 : states.front()->Length();
}

float AnimationEx::GetAnimLength(Animation* anim, const std::string& name) {
  if (Missing(anim)) return 0;
  State* state = anim->State(name);
  return state ? state->Length() : 0;
}

std::shared_ptr<AnimationEx::State> AnimationEx::GetCurrentState(Animation* anim) {
  if (Missing(anim)) return nullptr;
  for (const auto& s : anim->SharedStates()) {
    // When several states are enabled, the first in the list wins.
    if (s->enabled) return s;
  }
  return nullptr;
}

void AnimationEx::SetNormalizedTime(Animation* anim, const std::string& name, float normalizedTime) {
  if (Missing(anim)) return;
  State* state = anim->State(name);
  if (!state) return;
  anim->Play(name);
  // The time is set after Play and before Sample, so that the sampled pose is the one at
  // normalizedTime. The value is passed on without clamping.
  state->SetNormalizedTime(normalizedTime);
  anim->Sample();
  anim->Stop(name);  // the sampled pose stays
}

void AnimationEx::SetNormalizedTime(Animation* anim, float normalizedTime) {
  auto states = Require(anim)->States();
  if (states.empty()) return;
  SetNormalizedTime(anim, states.front()->Name(), normalizedTime);
}

void AnimationEx::SetCurAniSpeed(Animation* anim, float speed) {
  if (auto state = GetCurrentState(anim)) state->speed = speed;
}

void AnimationEx::SetWrapMode(Animation* anim, const std::string& name, engine::WrapMode mode) {
  if (Missing(anim)) return;
  if (State* state = anim->State(name)) state->wrapMode = mode;
}
