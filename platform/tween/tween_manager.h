#pragma once
// The list of live tweens and their per-frame tick (see tween.h for the rules).
// The tick runs from a pre-frame hook installed with the first tween (and
// again after an engine reset, which drops every tween without callbacks).
// Tweens inside a sequence are not listed: their sequence moves them.
#include <cstddef>
#include <memory>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace tween {

class TweenManager {
 public:
  // Takes a new tween into the list; it first ticks on the next tick.
  static TweenHandle Add(TweenHandle tween);
  static size_t ActiveCount();
  // Kills every tween (or those of one target), completing them or not.
  // KillTarget also kills every sequence holding a tween of that target.
  static int KillAll(bool complete = false);
  static int KillTarget(const engine::Object* target, bool complete = false);
  // One tick by hand (the hook calls this with the frame's deltas).
  static void Tick(float scaledDelta, float unscaledDelta);

 private:
  friend class Tween;
  friend class Sequence;
  static void Forget(Tween* tween);
};

}  // namespace tween
