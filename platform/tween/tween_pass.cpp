// The per-frame pass over the live tweens' stepping records, and all that
// it inlines: the tick of one record, the eased factor written by its kind,
// and a sequence's forward pass over its items' records (a member of
// Sequence, defined here so that its items' steps inline too). Only what is
// rare (beginning, callbacks, ending, delays, playing backwards) leaves this
// file, for the tween object.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/step_kinds.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_step.h"

namespace tween {
namespace {

float NotBelowZero(float dt) { return dt > 0 ? dt : 0; }  // NaN too

// The eased factor at the record's elapsed time.
[[gnu::always_inline]] inline float FactorAt(const TweenStep& s) {
  if (s.duration <= 0) return s.backwards ? 0 : 1;
  if (s.elapsed >= s.duration) return 1;
  if (s.elapsed <= 0) return 0;
  return Evaluate(s.ease, s.elapsed, s.duration, s.overshoot, s.period);
}

// The same for a record playing forwards inside its span (0 <= elapsed <
// duration, so duration > 0): what FactorAt gives there.
[[gnu::always_inline]] inline float PlayingFactorAt(const TweenStep& s) {
  if (s.elapsed > 0) [[likely]] return Evaluate(s.ease, s.elapsed, s.duration, s.overshoot, s.period);
  return 0;
}

// Listed, begun, and neither ended, paused nor playing backwards: the state
// of nearly every record at nearly every tick, tested at once (Bits() &
// PlayingMask() == PlayingBits()).
[[gnu::always_inline]] inline uint16_t PlayingMask() {
  return StepFlags::Bit([](StepFlags& f) { f.listed = true; }) | StepFlags::Bit([](StepFlags& f) { f.ended = true; }) |
         StepFlags::Bit([](StepFlags& f) { f.started = true; }) | StepFlags::Bit([](StepFlags& f) { f.paused = true; }) |
         StepFlags::Bit([](StepFlags& f) { f.backwards = true; });
}
[[gnu::always_inline]] inline uint16_t PlayingBits() {
  return StepFlags::Bit([](StepFlags& f) { f.listed = true; }) | StepFlags::Bit([](StepFlags& f) { f.started = true; });
}

}  // namespace

[[gnu::always_inline]] inline void Tween::ApplyStep(TweenStep& s, float factor) {
  switch (s.kind) {
    case StepKind::Transform: WriteTransform(s, factor); return;
    case StepKind::Float: WriteFloat(s, factor); return;
    case StepKind::Timeline: return;  // a sequence is rendered by its items
    case StepKind::Object: s.owner->Apply(factor); return;
  }
}

// The record shown at its elapsed time: the eased factor written by its
// kind, or a sequence's items. The kind is looked at first, so that each
// writer gets its factor straight from the ease.
[[gnu::always_inline]] inline void Tween::RenderStep(TweenStep& s) {
  switch (s.kind) {
    case StepKind::Transform: WriteTransform(s, FactorAt(s)); return;
    case StepKind::Float: WriteFloat(s, FactorAt(s)); return;
    case StepKind::Timeline: Sequence::RenderTimeline(s); return;
    case StepKind::Object: s.owner->Apply(FactorAt(s)); return;
  }
}

// RenderStep for a record playing forwards inside its span.
[[gnu::always_inline]] inline void Tween::RenderPlaying(TweenStep& s) {
  switch (s.kind) {
    case StepKind::Transform: WriteTransform(s, PlayingFactorAt(s)); return;
    case StepKind::Float: WriteFloat(s, PlayingFactorAt(s)); return;
    case StepKind::Timeline: Sequence::RenderForwards(s, s.elapsed); return;
    case StepKind::Object: s.owner->Apply(PlayingFactorAt(s)); return;
  }
}

void Tween::Render() { RenderStep(*step_); }

void Tween::Rewind() { ApplyStep(*step_, 0); }

// The tick, with the common case (playing forwards, no delay left, not yet
// at the end) handled on the record alone and everything else by the tween.
// The deltas are already clamped to >= 0.
[[gnu::always_inline]] inline void Tween::TickStep(TweenStep& s, float scaledDelta, float unscaledDelta) {
  if (s.ended) return;
  if (s.hasTarget && !s.target) {
    s.owner->Finish(false);
    return;
  }
  if (!s.started) {
    s.owner->EnsureBegun();
    if (s.ended) return;
  }
  if (s.paused) return;
  const float dt = s.unscaled ? unscaledDelta : scaledDelta;
  if (!s.backwards && s.delayLeft <= 0 && s.elapsed + dt < s.duration) {
    s.elapsed += dt;
    RenderPlaying(s);
    if (s.hasOnUpdate) s.owner->Updated();
    return;
  }
  s.owner->Advance(dt);
}

void Tween::Tick(float scaledDelta, float unscaledDelta) {
  TickStep(*step_, NotBelowZero(scaledDelta), NotBelowZero(unscaledDelta));
}

// TickStep for a playing record (PlayingBits): the same steps, less the
// checks its state already answers.
[[gnu::always_inline]] inline void Tween::TickPlaying(TweenStep& s, float scaledDelta, float unscaledDelta) {
  if (s.hasTarget && !s.target) [[unlikely]] {
    s.owner->Finish(false);
    return;
  }
  const float dt = s.unscaled ? unscaledDelta : scaledDelta;
  if (s.delayLeft <= 0 && s.elapsed + dt < s.duration) [[likely]] {
    s.elapsed += dt;
    RenderPlaying(s);
    if (s.hasOnUpdate) [[unlikely]] s.owner->Updated();
    return;
  }
  s.owner->Advance(dt);
}

void Tween::TickListed(const std::vector<TweenStep*>& live, size_t count, float scaledDelta, float unscaledDelta) {
  scaledDelta = NotBelowZero(scaledDelta);
  unscaledDelta = NotBelowZero(unscaledDelta);
  const uint16_t mask = PlayingMask(), playing = PlayingBits();
  for (size_t i = 0; i < count; ++i) {
    // The list is read afresh each time: a callback may add to it.
    TweenStep& s = *live[i];
    if ((s.Bits() & mask) == playing) [[likely]] {
      TickPlaying(s, scaledDelta, unscaledDelta);
    } else if (s.listed) {
      TickStep(s, scaledDelta, unscaledDelta);
    }
  }
}

[[gnu::always_inline]] inline void Tween::GotoInline(TweenStep& s, float local, bool backwards) {
  if (s.ended) return;
  if (s.hasTarget && !s.target) {
    s.ended = true;
    return;
  }
  if (!s.started) s.owner->EnsureBegun();
  s.backwards = backwards;
  s.elapsed = std::clamp(local - s.delay, 0.0f, s.duration);
  RenderStep(s);
  if (s.hasOnUpdate) s.owner->Updated();
}

void Tween::GotoStep(TweenStep& s, float local, bool backwards) { GotoInline(s, local, backwards); }

// On the sequence's record and its items' records alone, but for callbacks
// and completions. By index, the slots looked up afresh after every call
// out: a callback may append more items (and so move the slots).
[[gnu::always_inline]] inline void Sequence::RenderForwards(TweenStep& s, float at) {
  Slots& slots = SlotsOf(s);
  for (size_t i = 0, n = slots.size(); i < n; ++i) {
    if (slots[i].done || at < slots[i].start) continue;
    auto* self = static_cast<Sequence*>(s.owner);
    if (!slots[i].step) {
      slots[i].done = true;
      auto callback = self->items_[i].callback;
      self->Call(callback);
      n = slots.size();
      continue;
    }
    const float length = slots[i].length;
    const float local = std::min(at - slots[i].start, length);
    GotoInline(*slots[i].step, local, false);
    if (local >= length && !slots[i].done) {
      slots[i].done = true;
      self->items_[i].tween->CompleteInSequence();
    }
    n = slots.size();
  }
}

void Sequence::RenderTimeline(TweenStep& s) {
  if (s.backwards) {
    static_cast<Sequence*>(s.owner)->RenderBackwards(s.elapsed);
  } else {
    RenderForwards(s, s.elapsed);
  }
}

}  // namespace tween
