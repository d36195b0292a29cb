#pragma once
// Operations over the engine's legacy animation component. Null-safe (a
// missing component or state does nothing and reads 0 or null), except the
// first-state forms of GetAnimLength and SetNormalizedTime, which need the
// component and raise the engine's missing-object error without it.
//
//   Play              nothing without the state; isRewind rewinds every
//                     state; a state not playing is cross-faded to over
//                     `fade` seconds; the state gets `speed`. `action` is
//                     accepted and not called.
//   SetNormalizedTime plays the state, sets its normalized time, samples the
//                     animation once and stops it: the pose at that point.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/render/legacy_animation.h"

class AnimationEx {
 public:
  using Animation = engine::LegacyAnimation;
  using State = engine::AnimationState;

  static void Play(Animation* anim, const std::string& name, std::function<void()> action, float fade, bool isRewind,
                   float speed);
  static float GetAnimLength(Animation* anim);
  static float GetAnimLength(Animation* anim, const std::string& name);
  static std::shared_ptr<State> GetCurrentState(Animation* anim);
  static void SetNormalizedTime(Animation* anim, const std::string& name, float normalizedTime);
  static void SetNormalizedTime(Animation* anim, float normalizedTime);
  static void SetCurAniSpeed(Animation* anim, float speed);
  static void SetWrapMode(Animation* anim, const std::string& name, engine::WrapMode mode);
};
