/*
 * Builds a timeline of tweens and callbacks and takes it backwards or to its start. Each item has
 * a slot, read while playing, and an entry in items_ at the same index, so both lists must grow
 * together. Append, Join and the callback and interval calls choose a start time, and Grow
 * lengthens the timeline and reopens a finished sequence.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/tween_manager.h"

namespace tween {

Sequence::Sequence() : Tween(0) { InlineValues<Slots>(StepKind::Timeline); }

// The slots live inside the stepping record, which the base destructor gives back afterwards, so
// they are destroyed here first.
Sequence::~Sequence() { SlotList().~Slots(); }

std::shared_ptr<Sequence> Sequence::Create() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Add(s);
  return s;
}

void Sequence::Grow(float end) {
  if (end > Duration()) SetDuration(end);
  // New items after the end: a finished sequence plays on into them.
  Reopen();
}

// Each check comes before the first change, so a refused tween keeps its place in the manager.
void Sequence::Place(const TweenHandle& tween, float start) {
  if (!tween) throw std::invalid_argument("a sequence needs a tween to place");
  if (tween.get() == this) throw std::invalid_argument("a sequence can not hold itself");
  if (tween->InSequence()) throw std::invalid_argument("the tween is already in a sequence");
  if (!tween->IsActive()) throw std::invalid_argument("the tween has ended");
  TweenManager::Forget(tween.get());
  tween->ColdPart().parent = std::static_pointer_cast<Tween>(shared_from_this());
  Slot slot;
  slot.start = start;
  slot.length = tween->Delay() + tween->Duration();
  // The handle in items_ keeps the tween alive, and with it the record this pointer refers to.
  slot.step = &tween->StepState();
  SlotList().push_back(slot);
  items_.push_back(Item{tween, nullptr});
  Grow(start + slot.length);
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (Killed() || (Ended() && !IsComplete())) return *this;
  const float start = Duration();
  Place(tween, start);
  // Set only after Place succeeds. After appending 2 s and then 1 s, a joined tween starts at 2,
  // and further joins start there too.
  lastAppendStart_ = start;
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (Killed() || (Ended() && !IsComplete())) return *this;
  Place(tween, lastAppendStart_);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (Killed() || (Ended() && !IsComplete())) return *this;
  Slot slot;
  slot.start = Duration();
  SlotList().push_back(slot);
  items_.push_back(Item{nullptr, std::move(callback)});
  // The length does not change; the call is for Grow's reopening, so that a finished sequence
  // still reaches the callback.
  Grow(Duration());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  RequireFinite(seconds, "interval");
  if (Killed() || (Ended() && !IsComplete())) return *this;
  // A Join after an interval starts together with the interval, not after it.
  lastAppendStart_ = Duration();
  Grow(Duration() + std::max(seconds, 0.0f));
  return *this;
}

bool Sequence::Holds(const engine::Object* target) const {
  for (const Item& item : items_) {
    if (!item.tween) continue;
    if (item.tween->Target().Get() == target) return true;
    auto* inner = dynamic_cast<const Sequence*>(item.tween.get());
    if (inner && inner->Holds(target)) return true;
  }
  return false;
}

// Later items go first, so where two tweens move the same value the earlier one writes last. For
// at = 1, a slot starting at 2 is clamped to local 0 and shows its start.
void Sequence::RenderBackwards(float at) {
  Slots& slots = SlotList();
  for (size_t i = slots.size(); i-- > 0;) {
    Slot& slot = slots[i];
    if (!slot.step) {
      if (at < slot.start) slot.done = false;
      continue;
    }
    // A tween that never began has read no start values to go back to.
    if (!slot.step->started) continue;
    const float local = std::clamp(at - slot.start, 0.0f, slot.length);
    if (local < slot.length) {
      slot.done = false;
      slot.step->completed = false;
    }
    GotoStep(*slot.step, local, true);
  }
}

void Sequence::Rewind() {
  Slots& slots = SlotList();
  for (size_t i = slots.size(); i-- > 0;) {
    // Cleared for callbacks too, so they run again on the next way forwards.
    slots[i].done = false;
    const TweenHandle& tween = items_[i].tween;
    if (!tween || !tween->HasStarted() || tween->Ended()) continue;
    tween->step_->completed = false;
    tween->step_->elapsed = 0;
    tween->Rewind();
  }
}

}  // namespace tween
