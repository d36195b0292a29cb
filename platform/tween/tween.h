#pragma once
// Tweens: values moved from a start to an end over a duration, one step per frame.
//
// Ticking: every frame, at the frame's start (a pre-frame hook of the frame
// driver), each live tween advances by that frame's delta: the scaled delta,
// or with SetUpdate(true) the unscaled (real) delta. Tests tick by hand with
// TweenManager::Tick.
//
// Start rule: a tween starts on the first tick after it was created. At that
// tick it reads its start value (where it has one to read) and advances by
// that tick's delta, so a tween created during frame N first moves in frame
// N+1, and one created between frames first moves in the next frame. A
// zero-length tween therefore completes on that first tick. A delay
// (SetDelay) is consumed first, from the same tick on.
//
// Ending: when the elapsed time reaches the duration the end value is applied
// exactly and OnComplete runs once. With auto-kill on (the default) the tween
// is then gone; with SetAutoKill(false) it stays, paused at its end, so that
// Restart and PlayBackwards can use it again until it is killed (the end
// rule changes, nothing else). Kill(false) stops it where it is, with no
// callback; Kill(true) applies the end value and runs OnComplete. A tween
// whose target (SetTarget, set for you by the transform and UI tweens) is
// destroyed is killed without completing at its next tick. An exception from
// a callback is logged through the engine log.
//
// Playing back and again:
//   - PlayBackwards runs the clock towards the start; reaching it applies the
//     start values exactly and pauses there (no callback, never killed).
//     PlayForward turns it round again.
//   - Restart rewinds to the start values read when the tween began (its
//     delay again included) and plays forwards.
//
// Handles: a TweenHandle stays safe after the tween ends: every call on an
// ended tween does nothing, and its state reads as ended.
//
// Settings (ease, time base, snapping, callbacks) may be changed until the
// tween ends. With snapping, values are rounded to whole numbers. The
// recyclable flag is accepted and has no effect (handles are never reused).
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace tween {

class Sequence;
class TweenManager;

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
  Tween& SetAutoKill(bool autoKill);
  Tween& SetRecyclable(bool recyclable);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& Pause();
  Tween& Play();
  Tween& PlayBackwards();
  Tween& PlayForward();
  // Back to the start values (and the delay), playing forwards.
  Tween& Restart();

  void Kill(bool complete = false);

  // Not yet ended: live in the manager or in a live sequence.
  bool IsActive() const;
  bool IsComplete() const { return completed_; }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsBackwards() const { return backwards_; }
  bool HasStarted() const { return started_; }
  bool AutoKill() const { return autoKill_; }
  bool IsRecyclable() const { return recyclable_; }
  bool InSequence() const { return cold_ && !cold_->parent.expired(); }
  float Duration() const { return duration_; }
  float Elapsed() const { return elapsed_; }
  float Delay() const { return DelaySet(); }
  int EaseNumber() const { return ease_; }
  bool IgnoresTimeScale() const { return unscaled_; }
  bool Snapping() const { return snapping_; }
  const engine::Ref<engine::Object>& Target() const { return target_; }

  // Called by the manager once per frame.
  void Tick(float scaledDelta, float unscaledDelta);
  // The manager's pass: the first `count` tweens of `live` that are still listed.
  static void TickListed(const std::vector<std::shared_ptr<Tween>>& live, size_t count, float scaledDelta,
                         float unscaledDelta);

 protected:
  explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
  // Reads the start value (first tick, or when its sequence slot begins).
  virtual void Begin() {}
  // Applies the eased factor (0 at the start, 1 at the end; may overshoot).
  virtual void Apply(float factor) = 0;
  // Shows the tween at Elapsed(): the eased factor applied, or for a
  // timeline (a sequence, see MarkTimeline) its own rendering.
  void Render();
  virtual void RenderTimeline() {}
  void MarkTimeline() { timeline_ = true; }
  // The start values again, after Restart.
  virtual void Rewind();
  float Snap(float v) const { return snapping_ ? std::round(v) : v; }
  void SetDuration(float duration) { duration_ = duration; }
  bool Ended() const { return ended_; }
  bool Killed() const { return killed_; }
  void Call(const std::function<void()>& callback);
  void Updated() {
    if (hasOnUpdate_) Call(cold_->onUpdate);
  }
  // A finished (not killed) tween taken back into play by its sequence.
  void Reopen();

 private:
  friend class Sequence;
  friend class TweenManager;

  void EnsureBegun();
  void TickInline(float scaledDelta, float unscaledDelta);
  void Advance(float dt);
  // Reached the end going forwards: OnComplete, and the end rule.
  void Complete();
  // Gone for good: out of the manager; OnComplete when runCallback.
  void Finish(bool runCallback);
  bool TargetLost() const { return hasTarget_ && !target_; }
  // Inside a sequence: shown at `local` seconds of its slot (delay included).
  void GotoInSequence(float local, bool backwards);
  void CompleteInSequence();

  // What every tick reads comes first, so a tick touches few cache lines.
  engine::Ref<engine::Object> target_;
  float duration_;
  float elapsed_ = 0;
  float delayLeft_ = 0;  // still to wait
  int ease_ = kDefaultEase;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0;
  bool listed_ = false;  // in the manager's live list
  bool ended_ = false;
  bool hasTarget_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool unscaled_ = false;
  bool backwards_ = false;
  bool snapping_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool autoKill_ = true;
  bool recyclable_ = false;
  bool timeline_ = false;
  bool hasOnUpdate_ = false;
  // What ticks rarely read lives apart (made on first use), so that a
  // tween's hot fields and its kind's own values share a cache line or two.
  struct Cold {
    float delay = 0;  // as set
    std::weak_ptr<Tween> parent;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
  };
  std::unique_ptr<Cold> cold_;
  Cold& ColdPart() {
    if (!cold_) cold_ = std::make_unique<Cold>();
    return *cold_;
  }
  float DelaySet() const { return cold_ ? cold_->delay : 0; }
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace tween
