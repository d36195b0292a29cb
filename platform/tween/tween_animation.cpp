/*
 * Builds a tween from the component's authored fields on demand and keeps its handle, so that
 * Play, Pause, Restart and OnDestroy act on that one tween.
 */
#include "platform/tween/tween_animation.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"

namespace tween {

void TweenAnimation::Make() {
  // The old tween goes first, or two would write the same property on each tick.
  if (tween_) tween_->Kill();
  engine::SceneObject* object = target ? target.Get() : GetSceneObject();
  engine::Transform* t = object->Transform();
  switch (kind) {
    case TweenKind::Move: tween_ = Tweens::Move(t, endValue, duration); break;
    case TweenKind::Scale: tween_ = Tweens::Scale(t, endValue, duration); break;
    case TweenKind::Rotate: tween_ = Tweens::Rotate(t, endValue, duration); break;
    default: tween_ = Tweens::LocalMove(t, endValue, duration); break;
  }
  tween_->SetEase(ease).SetAutoKill(false);
}

void TweenAnimation::Play() {
  if (!tween_ || !tween_->IsActive()) Make();
  tween_->Play();
}

void TweenAnimation::Pause() {
  if (tween_) tween_->Pause();
}

void TweenAnimation::Restart(bool fromHere) {
  if (fromHere || !tween_ || !tween_->IsActive()) {
    // A new tween is listed and not paused, so it runs from the next tick without a Play call.
    Make();
    return;
  }
  tween_->Restart();
}

void TweenAnimation::OnDestroy() {
  if (tween_) tween_->Kill();
}

}  // namespace tween
