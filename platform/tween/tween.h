#pragma once
// Tweens: values moved from a start to an end over a duration, one step per frame.
//
// Ticking: every frame, at the frame's start (a pre-frame hook of the frame
// driver), each live tween advances by that frame's delta: the scaled delta,
// or with SetUpdate(true) the unscaled (real) delta.
//
// Start rule: a tween starts on the first tick after it was created. At that
// tick it reads its start value (where it has one to read) and advances by
// that tick's delta, so a tween created during frame N first moves in frame
// N+1, and one created between frames first moves in the next frame. A delay
// (SetDelay) is consumed first, from the same tick on.
//
// Ending: when the elapsed time reaches the duration the end value is applied
// exactly and OnComplete runs once; the tween is then gone. Kill(false) stops
// it where it is, with no callback; Kill(true) applies the end value and runs
// OnComplete. A tween whose target (SetTarget, set for you by the transform
// and UI tweens) is destroyed is killed without completing at the next tick.
// An exception from a callback is logged through the engine log.
//
// Settings (ease, time base, snapping, callbacks) may be changed until the
// tween ends. With snapping, values are rounded to whole numbers.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace tween {

// A NaN or infinite duration, delay or value would write NaN into whatever
// the tween moves: refused with std::invalid_argument naming `what`.
void RequireFinite(float value, std::string_view what);

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(int ease);
  Tween& SetEase(Ease ease) { return SetEase(static_cast<int>(ease)); }
  Tween& SetEase(Ease ease, float overshoot, float period = 0);
  // true: real (unscaled) time; false (the default): scaled game time.
  Tween& SetUpdate(bool ignoreTimeScale);
  // seconds must be finite (RequireFinite).
  Tween& SetDelay(float seconds);
  Tween& SetSnapping(bool snapping);
  Tween& SetTarget(engine::Object* target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& Pause();
  Tween& Play();

  void Kill(bool complete = false);

  bool IsActive() const { return !ended_; }
  bool IsComplete() const { return completed_; }
  bool IsPlaying() const { return !ended_ && !paused_; }
  bool HasStarted() const { return started_; }
  float Duration() const { return duration_; }
  float Elapsed() const { return elapsed_; }
  int EaseNumber() const { return ease_; }
  bool IgnoresTimeScale() const { return unscaled_; }
  bool Snapping() const { return snapping_; }
  const engine::Ref<engine::Object>& Target() const { return target_; }

  // Called by the manager once per frame.
  void Tick(float scaledDelta, float unscaledDelta);

 protected:
  explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
  // Reads the start value (first tick).
  virtual void Begin() {}
  // Applies the eased factor (0 at the start, 1 at the end; may overshoot).
  virtual void Apply(float factor) = 0;
  float Snap(float v) const;

 private:
  void EnsureBegun();
  void Finish(bool runCallback);
  void Call(const std::function<void()>& callback);

  float duration_;
  float elapsed_ = 0;
  float delay_ = 0;
  int ease_ = kDefaultEase;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0;
  bool unscaled_ = false;
  bool snapping_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool ended_ = false;
  bool completed_ = false;
  bool hasTarget_ = false;
  engine::Ref<engine::Object> target_;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace tween
