/*
 * Runs both animations on enable and registers the delayed hide under this component, the same key
 * that OnDisable cancels by.
 */
#include "ui/tween_util/auto_play_to_hide.h"

#include "platform/engine/scene_object.h"
#include "runtime/timers/timer_manager.h"

void AutoPlayToHide::OnCreate() {
  // An animation assigned beforehand takes precedence over the object's own.
  if (!animation) animation = Get<engine::LegacyAnimation>();
}

void AutoPlayToHide::Play() {
  if (tweenAnim) {
    tweenAnim->Restart(true);
    tweenAnim->Play();
  }
  if (animation) animation->Play();
  // The callback checks this handle, so a component destroyed meanwhile is not touched.
  engine::Ref<AutoPlayToHide> self(this);
  Core::Timers::TimerManager::Singleton()->Delay(this, showTime, [self] {
    if (self) self->GetSceneObject()->SetActive(false);
  });
}

void AutoPlayToHide::OnDisable() {
  if (auto* timers = Core::Timers::TimerManager::Singleton()) timers->Cancel(this);
}

bool AutoPlayToHide::IsNull() { return IsDestroyed() || !GetSceneObject(); }
