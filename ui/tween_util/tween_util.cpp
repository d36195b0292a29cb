/*
 * Builds the drop and fly sequences from sampled quadratic curves. BezierMath2 evaluates a point,
 * and BezierToPath samples evenly spaced values of t for MoveBezier. DropDown only works out the
 * control point and the time and hands the rest to MoveBezier, while FlyTo samples its own curve
 * and works in local space. Each builder checks its transform first and throws before changing
 * anything.
 */
#include "ui/tween_util/tween_util.h"

#include <algorithm>

#include "platform/engine/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

using engine::Vector3;
using tween::Ease;
using tween::Tweens;

Vector3 TweenUtil::BezierMath2(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  const float u = 1 - t;
  // The weights add up to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 gives a quarter of each
  // end plus half of p1.
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vector3> TweenUtil::BezierToPath(Vector3 startPos, Vector3 controlPos, Vector3 endPos, int _pointCount) {
  std::vector<Vector3> path;
  if (_pointCount <= 0) return path;
  if (_pointCount == 1) return {startPos};  // i / (count - 1) would be 0 / 0
  path.reserve(_pointCount);
  for (int i = 0; i < _pointCount; ++i) {
    // Dividing by count - 1 puts the last point exactly on endPos; 5 points use t = 0, 0.25, 0.5,
    // 0.75 and 1.
    path.push_back(BezierMath2(startPos, controlPos, endPos, static_cast<float>(i) / (_pointCount - 1)));
  }
  return path;
}

tween::SequenceHandle TweenUtil::MoveBezier(engine::Transform* trans, Vector3 startPos, Vector3 controlPos,
                                            Vector3 endPos, float time, std::function<void()> cb) {
  if (!trans || trans->IsDestroyed()) engine::detail::ThrowDestroyed();
  trans->SetPosition(startPos);
  auto path = BezierToPath(startPos, controlPos, endPos, 10);
  auto s = Tweens::NewSequence();
  auto move = Tweens::Path(trans, path, time, tween::PathType::Linear, 10);
  move->SetEase(Ease::Linear);
  auto grow = Tweens::Scale(trans, {1, 1, 1}, time);
  grow->SetEase(Ease::Linear);
  // The growth is joined to the move, so both run together and the callback follows them.
  s->Append(move).Join(grow).AppendCallback(std::move(cb));
  s->SetRecyclable(true);
  return s;
}

tween::SequenceHandle TweenUtil::DropDown(engine::Transform* trans, Vector3 startPos, Vector3 endPos,
                                          std::function<void()> cmp) {
  if (!trans || trans->IsDestroyed()) engine::detail::ThrowDestroyed();
  trans->SetLocalScale({0.2f, 0.2f, 0.2f});
  const float d = (startPos - endPos).Magnitude();
  const float h = std::min(d * 1.3f + 0.2f, 15.0f);
  // Only the control point is h above the middle; the curve rises half of that there. For a flat
  // drop 4 units long, h is 5.4 and the curve peaks at 2.7.
  const Vector3 control((startPos.x + endPos.x) / 2, (startPos.y + endPos.y) / 2 + h, endPos.z);
  float time = ((startPos - control).Magnitude() + (endPos - control).Magnitude()) / 10;
  // That same drop has two legs of about 5.76, so it takes about 1.15 s. With start and end equal,
  // 0.04 s is raised to 0.1.
  time = time < 0.1f ? 0.1f : std::min(time, 1.5f);
  return MoveBezier(trans, startPos, control, endPos, time, std::move(cmp));
}

tween::SequenceHandle TweenUtil::FlyTo(engine::Transform* ts, Vector3 endPos, float randomRadius,
                                       std::function<void()> OnComplete) {
  if (!ts || ts->IsDestroyed()) engine::detail::ThrowDestroyed();
  // Comes first so that earlier tweens do not compete with the new ones over position and scale.
  tween::TweenManager::KillTarget(ts);
  const float r = randomRadius;
  // Two independent draws, so p0 falls in a square around the item, not in a circle.
  const float rx = engine::Random::Range(-r, r);
  const float ry = engine::Random::Range(-r, r);  // "between R and -R": the same span
  const Vector3 l = ts->LocalPosition();
  const Vector3 p0(l.x + rx, l.y + ry, 0);
  // Moves the control point 30% of the way towards kFlyPullX: from p0.x = 144 it lands at 234.
  const Vector3 p1(p0.x + (kFlyPullX - p0.x) * kFlyPull, p0.y, 0);
  const Vector3 p2(endPos.x, endPos.y, 0);
  std::vector<Vector3> path;
  for (float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) path.push_back(BezierMath2(p0, p1, p2, t));
  // A flight of 700 units takes 1 s.
  const float d = (p2 - p0).Magnitude() / 1000 + 0.3f;
  auto s = Tweens::NewSequence();
  s->Append(Tweens::Scale(ts, {1.1f, 1.1f, 1.1f}, 0.3f));
  s->Join(Tweens::LocalMove(ts, p0, 0.4f)->SetEase(Ease::OutExpo).shared_from_this());
  s->Append(Tweens::Scale(ts, {0.6f, 0.6f, 0.6f}, d)->SetEase(Ease::InCubic).shared_from_this());
  // The path begins at p0, where the spread move ended, so the item does not jump between the two
  // stages.
  s->Join(Tweens::LocalPath(ts, path, d, tween::PathType::CatmullRom, 10)->SetEase(Ease::InCubic).shared_from_this());
  s->AppendCallback(std::move(OnComplete));
  s->SetRecyclable(true);
  return s;
}
