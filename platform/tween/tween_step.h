#pragma once
// The stepping state of one tween, kept in a packed pool rather than in the
// tween object: the manager's per-frame pass walks the live tweens' records
// (laid out one after another, in address order as far as the pool can) and
// only reaches the tween object for what is rare (beginning, callbacks,
// ending) or for a kind the pass does not write itself. The common kinds
// (floats, transform tweens and sequences, see StepKind) keep their values
// inline in the record, and the pass writes them with a switch on the kind
// byte, so a tick of them touches the record and what it moves, nothing else.
//
// A record belongs to its tween for the tween's whole life, listed or not
// (a tween in a sequence or ended keeps its state readable through its
// handle), and is never moved, so the tween holds it by plain pointer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace tween {

class Tween;

// Who writes a record's eased factor: the tween's own Apply (Object), or the
// pass itself from the inline values of a known kind (step_kinds.h).
enum class StepKind : uint8_t { Object, Timeline, Float, Transform };

// A record's flags, in one 16-bit word, so that the pass can test the
// state of a record at once (Bits).
struct StepFlags {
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
  bool hasOnUpdate : 1 = false;
  // Unused: they fill the word, which then has no padding bits (Bits).
  bool spare1 : 1 = false;
  bool spare2 : 1 = false;
  bool spare3 : 1 = false;

  // The word, and the bit that `set` raises in it (known to the compiler,
  // which folds it to a constant).
  uint16_t Bits() const {
    uint16_t bits;
    std::memcpy(&bits, this, sizeof bits);
    return bits;
  }
  template <class Set>
  static uint16_t Bit(Set set) {
    StepFlags none{}, one{};
    set(one);
    return one.Bits() ^ none.Bits();
  }
};
static_assert(sizeof(StepFlags) == 2);

// Two cache lines: the first holds what every tick reads, the second the
// kind's inline values.
struct alignas(64) TweenStep : StepFlags {
  static constexpr size_t kInlineBytes = 64;

  StepKind kind = StepKind::Object;
  float duration = 0;
  float elapsed = 0;
  float delayLeft = 0;  // still to wait
  int ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  float delay = 0;  // as set
  engine::Ref<engine::Object> target;
  Tween* owner = nullptr;
  // The kind's values (placed by EmplaceInline, destroyed by the kind).
  alignas(64) std::byte values[kInlineBytes];

  template <class V>
  V& Inline() {
    return *std::launder(reinterpret_cast<V*>(values));
  }
  template <class V>
  const V& Inline() const {
    return *std::launder(reinterpret_cast<const V*>(values));
  }
  template <class V, class... Args>
  V& EmplaceInline(StepKind k, Args&&... args) {
    static_assert(sizeof(V) <= kInlineBytes && alignof(V) <= 8, "inline tween values too large");
    V* v = new (values) V(std::forward<Args>(args)...);
    kind = k;
    return *v;
  }

  // A fresh record from the pool, and back into it.
  static TweenStep* Take(Tween* owner);
  static void Give(TweenStep* step);
};

}  // namespace tween
