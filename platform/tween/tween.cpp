#include "platform/tween/tween.h"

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
  delay_ = seconds > 0 ? seconds : 0;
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

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  paused_ = true;
  return *this;
}

Tween& Tween::Play() {
  paused_ = false;
  return *this;
}

float Tween::Snap(float v) const { return snapping_ ? std::round(v) : v; }

void Tween::Call(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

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
    Call(onComplete_);
  }
}

void Tween::Kill(bool complete) {
  if (ended_) return;
  if (complete && !(hasTarget_ && !target_)) {
    EnsureBegun();
    elapsed_ = duration_;
    Apply(1);
    Finish(true);
    return;
  }
  Finish(false);
}

void Tween::Tick(float scaledDelta, float unscaledDelta) {
  if (ended_) return;
  if (hasTarget_ && !target_) {
    Finish(false);
    return;
  }
  EnsureBegun();
  if (ended_ || paused_) return;
  float dt = unscaled_ ? unscaledDelta : scaledDelta;
  if (!(dt > 0)) dt = 0;
  if (delay_ > 0) {
    const float used = dt < delay_ ? dt : delay_;
    delay_ -= used;
    dt -= used;
    if (delay_ > 0) return;
  }
  elapsed_ += dt;
  if (elapsed_ >= duration_) {
    elapsed_ = duration_;
    Apply(1);
    Call(onUpdate_);
    Finish(true);
    return;
  }
  Apply(Evaluate(ease_, elapsed_, duration_, overshoot_, period_));
  Call(onUpdate_);
}

}  // namespace tween
