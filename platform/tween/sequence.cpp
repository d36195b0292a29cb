#include "platform/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/tween_manager.h"

namespace tween {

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

void Sequence::Place(const TweenHandle& tween, float start) {
  if (!tween) throw std::invalid_argument("a sequence needs a tween to place");
  if (tween.get() == this) throw std::invalid_argument("a sequence can not hold itself");
  if (tween->InSequence()) throw std::invalid_argument("the tween is already in a sequence");
  if (!tween->IsActive()) throw std::invalid_argument("the tween has ended");
  TweenManager::Forget(tween.get());
  tween->ColdPart().parent = std::static_pointer_cast<Tween>(shared_from_this());
  Item item;
  item.start = start;
  item.length = tween->Delay() + tween->Duration();
  item.tween = tween;
  item.step = &tween->StepState();
  items_.push_back(std::move(item));
  Grow(start + items_.back().length);
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (Killed() || (Ended() && !IsComplete())) return *this;
  const float start = Duration();
  Place(tween, start);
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
  Item item;
  item.start = Duration();
  item.callback = std::move(callback);
  items_.push_back(std::move(item));
  Grow(Duration());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  RequireFinite(seconds, "interval");
  if (Killed() || (Ended() && !IsComplete())) return *this;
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

void Sequence::RenderTimeline() {
  if (IsBackwards()) {
    RenderBackwards(Elapsed());
  } else {
    RenderForwards(Elapsed());
  }
}

void Sequence::RenderForwards(float at) {
  // By index: a callback may append more items.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].done || at < items_[i].start) continue;
    if (!items_[i].tween) {
      if (!items_[i].done) {
        items_[i].done = true;
        auto callback = items_[i].callback;
        Call(callback);
      }
      continue;
    }
    const float local = std::min(at - items_[i].start, items_[i].length);
    GotoStep(*items_[i].step, local, false);
    if (local >= items_[i].length && !items_[i].done) {
      items_[i].done = true;
      items_[i].tween->CompleteInSequence();
    }
  }
}

void Sequence::RenderBackwards(float at) {
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (!item.tween) {
      if (at < item.start) item.done = false;
      continue;
    }
    if (!item.tween->HasStarted()) continue;
    const float local = std::clamp(at - item.start, 0.0f, item.length);
    if (local < item.length) {
      item.done = false;
      item.tween->step_->completed = false;
    }
    item.tween->GotoInSequence(local, true);
  }
}

void Sequence::Rewind() {
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.done = false;
    if (!item.tween || !item.tween->HasStarted() || item.tween->Ended()) continue;
    item.tween->step_->completed = false;
    item.tween->step_->elapsed = 0;
    item.tween->Rewind();
  }
}

}  // namespace tween
