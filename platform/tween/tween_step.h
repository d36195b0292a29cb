#pragma once
// The stepping state of one tween, kept in a packed pool rather than in the
// tween object: the manager's per-frame pass walks the live tweens' records
// (laid out one after another in the order they were made) and only reaches
// the tween object for what is rare (beginning, callbacks, ending) or for a
// kind that keeps its values on the object. The two most common kinds, the
// float and the transform tweens, keep their values inline in the record,
// so a tick of them touches the record and what it moves, nothing else.
//
// A record belongs to its tween for the tween's whole life, listed or not
// (a tween in a sequence or ended keeps its state readable through its
// handle), and is never moved, so the tween holds it by plain pointer.
#include <cstddef>
#include <new>
#include <utility>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace tween {

class Tween;

// Two cache lines: the first holds what every tick reads, the second the
// delay, the flags and the kind's inline values.
struct alignas(64) TweenStep {
  // Writes the eased factor for a kind whose values are inline.
  using ApplyFn = void (*)(TweenStep&, float factor);
  static constexpr size_t kInlineBytes = 56;

  ApplyFn apply = nullptr;  // none: the owner's Apply
  Tween* owner = nullptr;
  engine::Ref<engine::Object> target;
  float duration = 0;
  float elapsed = 0;
  float delayLeft = 0;  // still to wait
  int ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  float period = 0;

  float delay = 0;  // as set
  bool listed : 1 = false;  // in the manager's live list
  bool ended : 1 = false;
  bool hasTarget : 1 = false;
  bool started : 1 = false;
  bool paused : 1 = false;
  bool unscaled : 1 = false;
  bool backwards : 1 = false;
  bool snapping : 1 = false;
  bool killed : 1 = false;
  bool completed : 1 = false;
  bool autoKill : 1 = true;
  bool recyclable : 1 = false;
  bool timeline : 1 = false;
  bool hasOnUpdate : 1 = false;
  // The kind's values (placed by EmplaceInline, destroyed by the kind).
  alignas(8) std::byte values[kInlineBytes];

  template <class V>
  V& Inline() {
    return *std::launder(reinterpret_cast<V*>(values));
  }
  template <class V, class... Args>
  V& EmplaceInline(ApplyFn applyFn, Args&&... args) {
    static_assert(sizeof(V) <= kInlineBytes && alignof(V) <= 8, "inline tween values too large");
    V* v = new (values) V(std::forward<Args>(args)...);
    apply = applyFn;
    return *v;
  }

  // A fresh record from the pool, and back into it.
  static TweenStep* Take(Tween* owner);
  static void Give(TweenStep* step);
};

}  // namespace tween
