// QuorvObjectExtends: tween shortcuts on transforms (not null-safe).
#include "platform/tween/tweens.h"
#include "runtime/extensions/quorv_object_extends.h"

using engine::Component;
using engine::Transform;
using extensions::Require;
using tween::Tweens;

namespace {
Transform* Target(Transform* tran) { return Require(tran, "transform"); }
// Require covers the component itself; the transform it returns is handed on as it is.
Transform* Target(Component* com) { return Require(com, "component")->GetTransform(); }
Transform* End(Transform* endValue) { return Require(endValue, "end transform"); }
}  // namespace

using Q = QuorvObjectExtends;

Q::TweenHandle Q::DOMove(Transform* tran, Transform* endValue, float duration, bool snapping) {
  // Resolved in its own statement so the target is checked before endValue. As two arguments of
  // one call, the order would be unspecified.
  Transform* t = Target(tran);
  // The world position is read once, and only that value goes into the tween, so moving endValue
  // afterwards does not change where the tween ends.
  return Tweens::Move(t, End(endValue)->Position(), duration, snapping);
}
Q::TweenHandle Q::DOMove(Component* com, Transform* endValue, float duration, bool snapping) {
  Transform* t = Target(com);
  return Tweens::Move(t, End(endValue)->Position(), duration, snapping);
}
Q::TweenHandle Q::DOLocalMove(Transform* tran, float x, float y, float z, float duration) {
  // The coordinates go to LocalMove, so they are relative to the parent, unlike the world position
  // DOMove uses.
  return Tweens::LocalMove(Target(tran), {x, y, z}, duration, false);
}
Q::TweenHandle Q::DOLocalMove(Component* com, float x, float y, float z, float duration) {
  return Tweens::LocalMove(Target(com), {x, y, z}, duration, false);
}
Q::TweenHandle Q::DORotateQuaternion(Transform* tran, Transform* endValue, float duration) {
  Transform* t = Target(tran);
  // Passes the end's world rotation as a quaternion, where DORotate passes Euler angles and a
  // rotate mode.
  return Tweens::RotateQuaternion(t, End(endValue)->Rotation(), duration);
}
Q::TweenHandle Q::DORotateQuaternion(Component* com, Transform* endValue, float duration) {
  Transform* t = Target(com);
  return Tweens::RotateQuaternion(t, End(endValue)->Rotation(), duration);
}
Q::TweenHandle Q::DORotate(Transform* tran, Transform* endValue, float duration) {
  Transform* t = Target(tran);
  return Tweens::Rotate(t, End(endValue)->EulerAngles(), duration, tween::RotateMode::Fast);
}
Q::TweenHandle Q::DORotate(Component* com, Transform* endValue, float duration) {
  Transform* t = Target(com);
  return Tweens::Rotate(t, End(endValue)->EulerAngles(), duration, tween::RotateMode::Fast);
}
Q::TweenHandle Q::DORotate(Transform* tran, float x, float y, float z, float duration) {
  // These angles fill the argument that the endValue form takes from EulerAngles(), so they are
  // world angles, not local ones.
  return Tweens::Rotate(Target(tran), {x, y, z}, duration, tween::RotateMode::Fast);
}
Q::TweenHandle Q::DORotate(Component* com, float x, float y, float z, float duration) {
  return Tweens::Rotate(Target(com), {x, y, z}, duration, tween::RotateMode::Fast);
}
