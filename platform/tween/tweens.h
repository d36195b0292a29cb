#pragma once
// Making tweens. Each returns the live tween's handle (see tween.h for when
// it starts, ends and how to configure it). Transform and UI tweens target
// their transform, so they end without completing when it is destroyed.
//
// Start values are read on the first tick (Begin); end values are given now.
// Rotate in RotateMode::Fast turns each Euler angle the shorter way (never
// more than half a turn per axis); FastBeyond360 goes the literal difference.
// RotateQuaternion interpolates rotations along the shortest arc.
//
// Path and LocalPath move along a path (path.h) that starts at the
// position read when the tween begins and runs through the waypoints; the
// eased factor is the fraction of the path's length covered.
#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/tween/path.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace tween {

enum class RotateMode { Fast, FastBeyond360 };

class Tweens {
 public:
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  // Rounds to the nearest integer, halves to even.
  static TweenHandle Int(int from, int to, float duration, std::function<void(int)> setter);
  static TweenHandle Move(engine::Transform* t, engine::Vector3 to, float duration, bool snapping = false);
  static TweenHandle LocalMove(engine::Transform* t, engine::Vector3 to, float duration, bool snapping = false);
  static TweenHandle Scale(engine::Transform* t, engine::Vector3 to, float duration);
  static TweenHandle Rotate(engine::Transform* t, engine::Vector3 eulerTo, float duration,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle RotateQuaternion(engine::Transform* t, engine::Quaternion to, float duration);
  static TweenHandle AnchorMove(engine::UIRect* rect, engine::Vector2 to, float duration, bool snapping = false);
  // World and local paths through the waypoints (every coordinate finite).
  static TweenHandle Path(engine::Transform* t, std::vector<engine::Vector3> waypoints, float duration,
                          PathType type = PathType::Linear, int resolution = kDefaultPathResolution);
  static TweenHandle LocalPath(engine::Transform* t, std::vector<engine::Vector3> waypoints, float duration,
                               PathType type = PathType::Linear, int resolution = kDefaultPathResolution);
  // An empty sequence (sequence.h).
  static SequenceHandle NewSequence() { return Sequence::Create(); }
};

// Spherical interpolation along the shortest arc, t unclamped.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t);

}  // namespace tween
