// The per-frame pass over the live tweens' stepping records, and all that
// it inlines: the tick of one record, the eased factor written by its kind,
// and a sequence's forward pass over its items' records (a member of
// Sequence, defined here so that its items' steps inline too). Only what is
// rare (beginning, callbacks, ending, delays, playing backwards) leaves this
// file, for the tween object.
#include <algorithm>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/step_kinds.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_step.h"

namespace tween {
namespace {

float NotBelowZero(float dt) { return dt > 0 ? dt : 0; }  // NaN too

}  // namespace

[[gnu::always_inline]] inline void Tween::ApplyStep(TweenStep& s, float factor) {
  switch (s.kind) {
    case StepKind::Float: WriteFloat(s, factor); return;
    case StepKind::Transform: WriteTransform(s, factor); return;
    case StepKind::Timeline: return;  // a sequence is rendered by its items
    case StepKind::Object: s.owner->Apply(factor); return;
  }
}

// The record shown at its elapsed time: the eased factor written by its
// kind, or a sequence's items.
[[gnu::always_inline]] inline void Tween::RenderStep(TweenStep& s) {
  if (s.kind == StepKind::Timeline) {
    Sequence::RenderTimeline(s);
    return;
  }
  float f;
  if (s.duration <= 0) {
    f = s.backwards ? 0 : 1;
  } else if (s.elapsed >= s.duration) {
    f = 1;
  } else if (s.elapsed <= 0) {
    f = 0;
  } else {
    f = Evaluate(s.ease, s.elapsed, s.duration, s.overshoot, s.period);
  }
  ApplyStep(s, f);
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
    RenderStep(s);
    if (s.hasOnUpdate) s.owner->Updated();
    return;
  }
  s.owner->Advance(dt);
}

void Tween::Tick(float scaledDelta, float unscaledDelta) {
  TickStep(*step_, NotBelowZero(scaledDelta), NotBelowZero(unscaledDelta));
}

void Tween::TickListed(const std::vector<TweenStep*>& live, size_t count, float scaledDelta, float unscaledDelta) {
  scaledDelta = NotBelowZero(scaledDelta);
  unscaledDelta = NotBelowZero(unscaledDelta);
  for (size_t i = 0; i < count; ++i) {
    // The list is read afresh each time: a callback may add to it.
    TweenStep* s = live[i];
    if (s->listed) TickStep(*s, scaledDelta, unscaledDelta);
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

void Sequence::RenderTimeline(TweenStep& s) {
  if (s.backwards) {
    static_cast<Sequence*>(s.owner)->RenderBackwards(s.elapsed);
  } else {
    RenderForwards(s, s.elapsed);
  }
}

// On the sequence's record and its items' records alone, but for callbacks
// and completions. By index, the slot looked up afresh after every call
// out: a callback may append more items (and so move the slots).
void Sequence::RenderForwards(TweenStep& s, float at) {
  Slots& slots = SlotsOf(s);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].done || at < slots[i].start) continue;
    auto* self = static_cast<Sequence*>(s.owner);
    if (!slots[i].step) {
      slots[i].done = true;
      auto callback = self->items_[i].callback;
      self->Call(callback);
      continue;
    }
    const float length = slots[i].length;
    const float local = std::min(at - slots[i].start, length);
    GotoInline(*slots[i].step, local, false);
    if (local >= length && !slots[i].done) {
      slots[i].done = true;
      self->items_[i].tween->CompleteInSequence();
    }
  }
}

}  // namespace tween
