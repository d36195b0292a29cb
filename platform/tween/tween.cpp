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
  step_->ease = ease;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  step_->ease = static_cast<int>(ease);
  step_->overshoot = overshoot;
  step_->period = period;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  step_->unscaled = ignoreTimeScale;
  return *this;
}

void RequireFinite(float value, std::string_view what) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument("tween " + std::string(what) + " is not a finite number: " + std::to_string(value));
  }
}

Tween& Tween::SetDelay(float seconds) {
  RequireFinite(seconds, "delay");
  step_->delay = seconds > 0 ? seconds : 0;
  if (!step_->started || step_->elapsed == 0) step_->delayLeft = DelaySet();
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  step_->snapping = snapping;
  return *this;
}

Tween& Tween::SetTarget(engine::Object* target) {
  step_->target = target;
  step_->hasTarget = target != nullptr;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  step_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRecyclable(bool recyclable) {
  step_->recyclable = recyclable;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  ColdPart().onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  step_->hasOnUpdate = static_cast<bool>(callback);
  ColdPart().onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  if (!step_->ended) step_->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (!step_->ended) step_->paused = false;
  return *this;
}

Tween& Tween::PlayBackwards() {
  if (step_->ended) return *this;
  step_->backwards = true;
  step_->paused = false;
  return *this;
}

Tween& Tween::PlayForward() {
  if (step_->ended) return *this;
  step_->backwards = false;
  step_->paused = false;
  return *this;
}

Tween& Tween::Restart() {
  if (step_->ended) return *this;
  step_->elapsed = 0;
  step_->delayLeft = DelaySet();
  step_->completed = false;
  step_->backwards = false;
  step_->paused = false;
  if (step_->started) Rewind();
  return *this;
}

bool Tween::IsActive() const {
  if (step_->ended) return false;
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

// The eased factor of a record at its elapsed time, written by its kind.
[[gnu::always_inline]] inline void Tween::RenderStep(TweenStep& s) {
  if (s.timeline) {
    s.owner->RenderTimeline();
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

void Tween::EnsureBegun() {
  if (step_->started) return;
  step_->started = true;
  Begin();
}

void Tween::Finish(bool runCallback) {
  if (step_->ended) return;
  step_->ended = true;
  auto keep = shared_from_this();  // callbacks may drop the last outside handle
  TweenManager::Forget(this);
  if (runCallback) {
    step_->completed = true;
    if (cold_) Call(cold_->onComplete);
  }
}

void Tween::Complete() {
  if (step_->autoKill) {
    Finish(true);
    return;
  }
  step_->completed = true;
  step_->paused = true;
  auto keep = shared_from_this();
  if (cold_) Call(cold_->onComplete);
}

void Tween::Reopen() {
  if (step_->killed || !step_->completed) return;
  step_->completed = false;
  step_->paused = false;
  step_->backwards = false;
  if (step_->ended) {
    step_->ended = false;
    TweenManager::Add(shared_from_this());
  }
}

void Tween::Kill(bool complete) {
  if (step_->ended) {
    step_->killed = true;  // a finished sequence is not taken back into play
    return;
  }
  step_->killed = true;
  if (complete && !TargetLost()) {
    EnsureBegun();
    step_->elapsed = step_->duration;
    step_->backwards = false;
    Render();
    Finish(true);
    return;
  }
  Finish(false);
}

// The tick, with the common case (playing forwards, no delay left, not yet
// at the end) handled on the record alone and everything else by the tween.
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
  float dt = s.unscaled ? unscaledDelta : scaledDelta;
  if (!(dt > 0)) dt = 0;
  if (!s.backwards && s.delayLeft <= 0 && s.elapsed + dt < s.duration) {
    s.elapsed += dt;
    RenderStep(s);
    if (s.hasOnUpdate) s.owner->Updated();
    return;
  }
  s.owner->Advance(dt);
}

void Tween::Tick(float scaledDelta, float unscaledDelta) { TickStep(*step_, scaledDelta, unscaledDelta); }

void Tween::Advance(float dt) {
  if (step_->backwards) {
    step_->elapsed -= dt;
    if (step_->elapsed <= 0) {
      step_->elapsed = 0;
      step_->delayLeft = DelaySet();
      Render();
      Updated();
      step_->paused = true;  // back at the start: waits there
      return;
    }
    Render();
    Updated();
    return;
  }
  if (step_->delayLeft > 0) {
    const float used = std::min(dt, step_->delayLeft);
    step_->delayLeft -= used;
    dt -= used;
    if (step_->delayLeft > 0) return;
  }
  step_->elapsed += dt;
  if (step_->elapsed >= step_->duration) {
    step_->elapsed = step_->duration;
    Render();
    Updated();
    Complete();
    return;
  }
  Render();
  Updated();
}

void Tween::GotoStep(TweenStep& s, float local, bool backwards) {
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

void Tween::CompleteInSequence() {
  if (step_->ended) return;
  step_->completed = true;
  if (cold_) Call(cold_->onComplete);
}

void Tween::TickListed(const std::vector<TweenStep*>& live, size_t count, float scaledDelta, float unscaledDelta) {
  for (size_t i = 0; i < count; ++i) {
    // Ask for a record a few ahead (and what it moves) while this one runs.
    if (i + 8 < count) __builtin_prefetch(live[i + 8]);
    TweenStep* s = live[i];
    if (s->listed) TickStep(*s, scaledDelta, unscaledDelta);
  }
}

}  // namespace tween
