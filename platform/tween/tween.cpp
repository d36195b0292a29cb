/*
 * Holds a tween's settings, its playback controls and the rules for how it ends. Advance moves the
 * clock by one delta, renders, reports the update and calls Complete at the end. Complete either
 * hands over to Finish, which takes the tween out of the manager, or leaves it paused for reuse.
 * The flags in the stepping record tell these states apart: ended, completed and killed are
 * separate, and Reopen depends on the difference.
 */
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
  // Once the clock has moved, a new delay is only stored, and counts from the next return to the
  // start.
  if (!step_->started || step_->elapsed == 0) step_->delayLeft = DelaySet();
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  step_->snapping = snapping;
  return *this;
}

Tween& Tween::SetTarget(engine::Object* target) {
  step_->target = target;
  // Remembers that a target was given, so TargetLost can tell a destroyed target from a tween that
  // never had one.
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
  // Read before the move, which may empty the callback. Updated uses cold_ unchecked when this
  // flag is set, relying on ColdPart having made it here.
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
  // A tween that has not begun reads its start values later, in Begin, so there is nothing to
  // restore.
  if (step_->started) Rewind();
  return *this;
}

// A placed tween is active only while its sequence is, at each level of nesting. If the sequence
// is gone, the tween's own flag decides.
bool Tween::IsActive() const {
  if (step_->ended) return false;
  if (!cold_) return true;
  auto parent = cold_->parent.lock();
  return !parent || parent->IsActive();
}


// A std::exception is logged here and not passed on, so the steps after a callback, such as
// Complete after Updated, still run.
void Tween::Call(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

void Tween::EnsureBegun() {
  if (step_->started) return;
  // Set before Begin, so that the start values are read no more than once.
  step_->started = true;
  Begin();
}

void Tween::Finish(bool runCallback) {
  if (step_->ended) return;
  // Set first, so a Kill from inside OnComplete finds the tween ended and does not finish it
  // twice.
  step_->ended = true;
  auto keep = shared_from_this();  // callbacks may drop the last outside handle
  TweenManager::Forget(this);
  if (runCallback) {
    // Left unset after Kill(false), which is how a sequence tells a stopped state from a finished
    // one.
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
  // Paused before the callback, so that a Restart or PlayBackwards called from it stays in force.
  step_->paused = true;
  auto keep = shared_from_this();
  if (cold_) Call(cold_->onComplete);
}

void Tween::Reopen() {
  if (step_->killed || !step_->completed) return;
  step_->completed = false;
  step_->paused = false;
  step_->backwards = false;
  // An auto-killed sequence has left the manager and must be added again; one kept at its end was
  // only paused.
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
    // The start values must be read before the end is rendered, even if the tween never ticked.
    EnsureBegun();
    step_->elapsed = step_->duration;
    step_->backwards = false;
    Render();
    Finish(true);
    return;
  }
  Finish(false);
}

// Does not begin the tween itself. Going backwards skips the delay and refills it on reaching the
// start.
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
    // The part of the delta beyond the delay is played in the same tick: with 0.25 s left and dt =
    // 1, the clock moves 0.75.
    const float used = std::min(dt, step_->delayLeft);
    step_->delayLeft -= used;
    dt -= used;
    if (step_->delayLeft > 0) return;
  }
  step_->elapsed += dt;
  if (step_->elapsed >= step_->duration) {
    // Clamped before rendering, so the end value is exact however large the last delta was.
    step_->elapsed = step_->duration;
    Render();
    Updated();
    Complete();
    return;
  }
  Render();
  Updated();
}

// Unlike Complete, this neither pauses nor ends the tween, so its sequence can still play it
// backwards or again.
void Tween::CompleteInSequence() {
  if (step_->ended) return;
  step_->completed = true;
  if (cold_) Call(cold_->onComplete);
}

}  // namespace tween
