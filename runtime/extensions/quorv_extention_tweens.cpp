// QuorvExtention: delayed calls, the freeze-frame and three simple tweens.
#include <initializer_list>
#include <limits>

#include "platform/engine/frame_time.h"
#include "platform/tween/tweens.h"
#include "runtime/extensions/quorv_extention.h"

using engine::Transform;
using extensions::Require;
using tween::Tweens;

namespace {

// The engine's float epsilon: the smallest positive float.
constexpr float kEngineEpsilon = std::numeric_limits<float>::denorm_min();

// A tween that changes nothing for `seconds`.
tween::TweenHandle Wait(float seconds) {
  // Running from 0 to 0 with an empty setter, the tween serves purely as a timer: its duration and
  // completion callback are what callers use.
  return Tweens::Int(0, 0, seconds, [](int) {});
}

// Checked before the start is set at once, so a refused tween moves nothing.
void RequireFiniteStart(std::initializer_list<float> from, float duration) {
  // Start values are tested before the duration, and the first one that is not finite decides the
  // error.
  for (float c : from) tween::RequireFinite(c, "value");
  tween::RequireFinite(duration, "duration");
}

void Finish(const tween::TweenHandle& t, std::function<void()> onCompleted) {
  // An empty callback is not registered, so callers may leave it out.
  if (onCompleted) t->OnComplete(std::move(onCompleted));
}

}  // namespace

void QuorvExtention::FreezeFrame(float duration) {
  tween::RequireFinite(duration, "duration");  // before the freeze, which it would never end
  engine::FrameTime::SetTimeScale(0);
  // SetUpdate(true) has to keep this wait running while the time scale is 0; tied to scaled time,
  // it would never complete and the freeze would not end. Completion sets the scale to 1, not to
  // whatever it was before the call.
  Wait(duration)->SetUpdate(true).OnComplete([] { engine::FrameTime::SetTimeScale(1); });
}

QuorvExtention::TweenHandle QuorvExtention::AddDelayAction(float delayTime, std::function<void()> action) {
  tween::RequireFinite(delayTime, "delay");
  // A zero or negative delay runs the action inside this call and returns a null handle, which
  // RemoveDelayAction accepts. NaN never gets this far, since RequireFinite has refused it.
  if (!(delayTime > kEngineEpsilon)) {
    if (action) action();
    return nullptr;
  }
  TweenHandle t = Wait(delayTime);
  Finish(t, std::move(action));
  return t;
}

void QuorvExtention::RemoveDelayAction(const TweenHandle& tweener) {
  // Passing false kills the tween without completing it, so the pending action does not run.
  if (tweener) tweener->Kill(false);
}

QuorvExtention::TweenHandle QuorvExtention::To_Vector3_Transform_Move(Transform* tf, engine::Vector3 from,
                                                                      engine::Vector3 to, float duration,
                                                                      std::function<void()> onCompleted) {
  // The numbers are checked before the transform, so a bad number is the error reported when both
  // are wrong.
  RequireFiniteStart({from.x, from.y, from.z}, duration);
  // The object jumps to the start position during this call, not on the tween's first update, and
  // the tween then leads from there to the end.
  Require(tf, "transform")->SetPosition(from);
  TweenHandle t = Tweens::Move(tf, to, duration);
  Finish(t, std::move(onCompleted));
  return t;
}

QuorvExtention::TweenHandle QuorvExtention::To_Vector3_Transform_Scale(Transform* tf, engine::Vector3 from,
                                                                       engine::Vector3 to, float duration,
                                                                       std::function<void()> onCompleted) {
  RequireFiniteStart({from.x, from.y, from.z}, duration);
  // Works on the local scale, so the parent's scale still applies on top of from and to.
  Require(tf, "transform")->SetLocalScale(from);
  TweenHandle t = Tweens::Scale(tf, to, duration);
  Finish(t, std::move(onCompleted));
  return t;
}

QuorvExtention::TweenHandle QuorvExtention::To_Vector2_RectTransfrom_Move(engine::UIRect* rt, engine::Vector2 from,
                                                                          engine::Vector2 to, float duration,
                                                                          std::function<void()> onCompleted) {
  RequireFiniteStart({from.x, from.y}, duration);
  // Here from and to are anchored positions, relative to the rectangle's anchors and not world
  // points as in the transform move.
  Require(rt, "UI rectangle")->SetAnchoredPosition(from);
  TweenHandle t = Tweens::AnchorMove(rt, to, duration);
  Finish(t, std::move(onCompleted));
  // The caller may kill the tween through this handle; the rectangle is not put back to where it
  // was before the call.
  return t;
}
