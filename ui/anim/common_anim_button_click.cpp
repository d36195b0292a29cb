#include "ui/anim/common_anim_button_click.h"

#include "platform/tween/tweens.h"
#include "runtime/extensions/quorv_extention.h"

void CommonAnim_ButtonClick::OnFirstFrame() {
  engine::Ref<CommonAnim_ButtonClick> self(this);
  QuorvExtention::AddEventTrigger(GetSceneObject(), engine::EventTriggerType::PointerDown,
                                  [self](engine::BaseEventData&) {
                                    if (self) self->OnPress();
                                  });
  QuorvExtention::AddEventTrigger(GetSceneObject(), engine::EventTriggerType::PointerUp,
                                  [self](engine::BaseEventData&) {
                                    if (self) self->OnRelease();
                                  });
}

void CommonAnim_ButtonClick::OnPress() {
  if (tween && tween->IsActive()) {
    tween->Restart();
    return;
  }
  engine::Transform* t = GetTransform();
  tween = tween::Tweens::Scale(t, t->LocalScale() * ToScale, ScaleDelay);
  tween->SetEase(TweenEase).SetAutoKill(false).Play();
}

void CommonAnim_ButtonClick::OnRelease() {
  if (tween) tween->PlayBackwards();
}

void CommonAnim_ButtonClick::OnDestroy() {
  if (tween) tween->Kill();
}
