#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/tween/tween_manager.h"

namespace tween {

Tween& Tween::SetEase(int ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  ease_ = static_cast<int>(ease);
  overshoot_ = overshoot;
  period_ = period;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  unscaled_ = ignoreTimeScale;
  return *this;
}

void RequireFinite(float value, std::string_view what) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument("tween " + std::string(what) + " is not a finite number: " + std::to_string(value));
  }
}

Tween& Tween::SetDelay(float seconds) {
  RequireFinite(seconds, "delay");
  ColdPart().delay = seconds > 0 ? seconds : 0;
  if (!started_ || elapsed_ == 0) delayLeft_ = DelaySet();
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  snapping_ = snapping;
  return *this;
}

Tween& Tween::SetTarget(engine::Object* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetRecyclable(bool recyclable) {
  recyclable_ = recyclable;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  ColdPart().onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  hasOnUpdate_ = static_cast<bool>(callback);
  ColdPart().onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  if (!ended_) paused_ = true;
  return *this;
}

Tween& Tween::Play() {
  if (!ended_) paused_ = false;
  return *this;
}

Tween& Tween::PlayBackwards() {
  if (ended_) return *this;
  backwards_ = true;
  paused_ = false;
  return *this;
}

Tween& Tween::PlayForward() {
  if (ended_) return *this;
  backwards_ = false;
  paused_ = false;
  return *this;
}

Tween& Tween::Restart() {
  if (ended_) return *this;
  elapsed_ = 0;
  delayLeft_ = DelaySet();
  completed_ = false;
  backwards_ = false;
  paused_ = false;
  if (started_) Rewind();
  return *this;
}

bool Tween::IsActive() const {
  if (ended_) return false;
  if (!cold_) return true;
  auto parent = cold_->parent.lock();
  return !parent || parent->IsActive();
}


void Tween::Call(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

void Tween::Render() {
  if (timeline_) {
    RenderTimeline();
    return;
  }
  float f;
  if (duration_ <= 0) {
    f = backwards_ ? 0 : 1;
  } else if (elapsed_ >= duration_) {
    f = 1;
  } else if (elapsed_ <= 0) {
    f = 0;
  } else {
    f = Evaluate(ease_, elapsed_, duration_, overshoot_, period_);
  }
  Apply(f);
}

void Tween::Rewind() { Apply(0); }

void Tween::EnsureBegun() {
  if (started_) return;
  started_ = true;
  Begin();
}

void Tween::Finish(bool runCallback) {
  if (ended_) return;
  ended_ = true;
  auto keep = shared_from_this();  // callbacks may drop the last outside handle
  TweenManager::Forget(this);
  if (runCallback) {
    completed_ = true;
    if (cold_) Call(cold_->onComplete);
  }
}

void Tween::Complete() {
  if (autoKill_) {
    Finish(true);
    return;
  }
  completed_ = true;
  paused_ = true;
  auto keep = shared_from_this();
  if (cold_) Call(cold_->onComplete);
}

void Tween::Reopen() {
  if (killed_ || !completed_) return;
  completed_ = false;
  paused_ = false;
  backwards_ = false;
  if (ended_) {
    ended_ = false;
    TweenManager::Add(shared_from_this());
  }
}

void Tween::Kill(bool complete) {
  if (ended_) {
    killed_ = true;  // a finished sequence is not taken back into play
    return;
  }
  killed_ = true;
  if (complete && !TargetLost()) {
    EnsureBegun();
    elapsed_ = duration_;
    backwards_ = false;
    Render();
    Finish(true);
    return;
  }
  Finish(false);
}

// The tick, with the common case (playing forwards, no delay left, not yet
// at the end) handled here and everything else in Advance.
[[gnu::always_inline]] inline void Tween::TickInline(float scaledDelta, float unscaledDelta) {
  if (ended_) return;
  if (hasTarget_ && !target_) {
    Finish(false);
    return;
  }
  if (!started_) {
    EnsureBegun();
    if (ended_) return;
  }
  if (paused_) return;
  float dt = unscaled_ ? unscaledDelta : scaledDelta;
  if (!(dt > 0)) dt = 0;
  if (!backwards_ && delayLeft_ <= 0 && elapsed_ + dt < duration_) {
    elapsed_ += dt;
    Render();
    Updated();
    return;
  }
  Advance(dt);
}

void Tween::Tick(float scaledDelta, float unscaledDelta) { TickInline(scaledDelta, unscaledDelta); }

void Tween::Advance(float dt) {
  if (backwards_) {
    elapsed_ -= dt;
    if (elapsed_ <= 0) {
      elapsed_ = 0;
      delayLeft_ = DelaySet();
      Render();
      Updated();
      paused_ = true;  // back at the start: waits there
      return;
    }
    Render();
    Updated();
    return;
  }
  if (delayLeft_ > 0) {
    const float used = std::min(dt, delayLeft_);
    delayLeft_ -= used;
    dt -= used;
    if (delayLeft_ > 0) return;
  }
  elapsed_ += dt;
  if (elapsed_ >= duration_) {
    elapsed_ = duration_;
    Render();
    Updated();
    Complete();
    return;
  }
  Render();
  Updated();
}

void Tween::GotoInSequence(float local, bool backwards) {
  if (ended_) return;
  if (TargetLost()) {
    ended_ = true;
    return;
  }
  EnsureBegun();
  backwards_ = backwards;
  elapsed_ = std::clamp(local - DelaySet(), 0.0f, duration_);
  Render();
  Updated();
}

void Tween::CompleteInSequence() {
  if (ended_) return;
  completed_ = true;
  if (cold_) Call(cold_->onComplete);
}

void Tween::TickListed(const std::vector<std::shared_ptr<Tween>>& live, size_t count, float scaledDelta,
                       float unscaledDelta) {
  for (size_t i = 0; i < count; ++i) {
    // The tweens lie apart on the heap: ask for a later one while this one runs.
    if (i + 4 < count) __builtin_prefetch(live[i + 4].get());
    Tween* t = live[i].get();
    if (t->listed_) t->TickInline(scaledDelta, unscaledDelta);
  }
}

}  // namespace tween
