/*
 * Derives the drop's duration from its distance and leaves the movement to TweenUtil::MoveBezier.
 */
#include "ui/tween_util/drop_down_anim.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "ui/tween_util/tween_util.h"

tween::SequenceHandle DropDownAnim::DropDown(engine::Vector3 startPos, engine::Vector3 end, std::function<void()> cmp) {
  controlPos.z = end.z;
  GetTransform()->SetLocalScale(fromScale);
  // Measures the two straight legs through the control point: 300 + 300 units at speed 600 take 1
  // s, while 1200 units would take 2 s and are cut to 1.5.
  float time = ((startPos - controlPos).Magnitude() + (end - controlPos).Magnitude()) / speed;
  time = time < 0.01f ? 0.01f : std::min(time, 1.5f);
  return TweenUtil::MoveBezier(GetTransform(), startPos, controlPos, end, time, std::move(cmp));
}

IAnimationPlay* DropDownAnim::Play() {
  DropDown(fromPos, endPos, nullptr)->Play();
  return this;
}

void ItemDropBaes::SetPos(engine::Vector3 f, engine::Vector3 t, engine::Vector3) {
  from = f;
  to = t;
  GetTransform()->SetPosition(f);
}
