#pragma once
// A sequence: tweens and callbacks placed on one timeline and played as one
// tween (tween.h: start rule, ticking, kill, restart, backwards).
//
//   Append(t)          t starts where the timeline ends now
//   Join(t)            t starts with the last appended item
//   AppendCallback(f)  f runs when the timeline passes its end now
//   AppendInterval(s)  the timeline grows by s seconds
//
// A tween placed in a sequence leaves the manager's list: the sequence moves
// it, on the sequence's time base, and its own time base is not used. Its
// delay is the head of its slot. Its start values are read when its slot
// begins (so a tween appended after another starts from where that one
// left), its ease shapes its own slot, and its update and complete callbacks
// run as in a lone tween. Items run in the order they were placed, so one
// tick over several slots leaves each where a slower clock would have.
// The sequence's own timeline is linear (its ease is not used).
//
// Appends are accepted at any time: a sequence that has finished (and was
// not killed) is taken back into play by a new item and goes on from its old
// end, so queued animations run one after another on one long-lived
// sequence. Placing a tween that is already in a sequence, has ended or is
// the sequence itself is refused with std::invalid_argument. On a killed
// sequence every call does nothing.
//
// Going backwards runs the items in reverse order down to the start values;
// callbacks run only going forwards (again after a restart or a rewind past
// them). A tween in the sequence whose target is destroyed is skipped; the
// rest go on.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace tween {

class Sequence final : public Tween {
 public:
  // An empty sequence, live in the manager.
  static std::shared_ptr<Sequence> Create();

  Sequence& Append(const TweenHandle& tween);
  Sequence& Join(const TweenHandle& tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& AppendInterval(float seconds);

  // A tween of the sequence (at any depth) moves this target.
  bool Holds(const engine::Object* target) const;
  size_t ItemCount() const { return items_.size(); }

  Sequence();
  ~Sequence() override;

 protected:
  void Apply(float) override {}
  void Rewind() override;

 private:
  friend class Tween;

  // What the pass reads of each item, kept inline in the sequence's own
  // stepping record, so that a tick goes from that record straight to the
  // items' records.
  struct Slot {
    float start = 0;
    float length = 0;
    TweenStep* step = nullptr;  // the tween's record; none: a callback
    bool done = false;          // passed going forwards
  };
  using Slots = std::vector<Slot>;
  // What only placing, callbacks and lookups read, index for index with the slots.
  struct Item {
    TweenHandle tween;               // or
    std::function<void()> callback;  // (a point on the timeline)
  };

  static Slots& SlotsOf(TweenStep& s) { return s.Inline<Slots>(); }
  Slots& SlotList() const { return Inline<Slots>(); }
  void Place(const TweenHandle& tween, float start);
  void Grow(float end);
  // The pass's rendering of a sequence's record at its elapsed time (with
  // the pass, in tween_pass.cpp, so that the items' steps inline).
  static void RenderTimeline(TweenStep& s);
  static void RenderForwards(TweenStep& s, float at);
  void RenderBackwards(float at);

  std::vector<Item> items_;
  float lastAppendStart_ = 0;
};

using SequenceHandle = std::shared_ptr<Sequence>;

}  // namespace tween
