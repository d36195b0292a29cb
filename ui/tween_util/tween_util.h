#pragma once
// Tween sequences along quadratic Bézier paths for items that drop and fly.
// Each returns the sequence it built, playing on its own (tween.h start
// rule) unless the caller pauses it; every sequence is marked recyclable.
//
//   MoveBezier  puts trans at startPos, then moves it through 10 points of
//               the curve start-control-end (linear path, 3D, resolution
//               10, linear ease) while it scales to 1 (joined, linear), and
//               runs cb at the end.
//   DropDown    from scale 0.2 along an arch of height
//               min(|start - end| x 1.3 + 0.2, 15) above the middle, over
//               (|start - control| + |end - control|) / 10 s, kept in
//               [0.1, 1.5].
//   FlyTo       kills ts's tweens, pops it to 1.1 over 0.3 s while it moves
//               to a random spread point p0 (radius randomRadius, z 0) over
//               0.4 s (OutExpo); then flies along a Catmull-Rom path of 6
//               points of the curve p0 - (p0.x + (444 - p0.x) 0.3, p0.y) -
//               (endPos.x, endPos.y) in local space, shrinking to 0.6, both
//               over |p2 - p0| / 1000 + 0.3 s (InCubic); then OnComplete.
//
// BezierToPath gives `count` points at t = i / (count - 1): one point is the
// start, and a count of 0 or less gives none.
#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"

class TweenUtil {
 public:
  static constexpr float kFlyPullX = 444;
  static constexpr float kFlyPull = 0.3f;

  static engine::Vector3 BezierMath2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
  static std::vector<engine::Vector3> BezierToPath(engine::Vector3 startPos, engine::Vector3 controlPos,
                                                   engine::Vector3 endPos, int _pointCount);
  static tween::SequenceHandle MoveBezier(engine::Transform* trans, engine::Vector3 startPos,
                                          engine::Vector3 controlPos, engine::Vector3 endPos, float time,
                                          std::function<void()> cb);
  static tween::SequenceHandle DropDown(engine::Transform* trans, engine::Vector3 startPos, engine::Vector3 endPos,
                                        std::function<void()> cmp);
  static tween::SequenceHandle FlyTo(engine::Transform* ts, engine::Vector3 endPos, float randomRadius,
                                     std::function<void()> OnComplete);
};
