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
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_step.h"

namespace tween {

class Sequence;
class TweenManager;

// A NaN or infinite duration, delay or value would write NaN into whatever
// the tween moves: refused with std::invalid_argument naming `what`.
void RequireFinite(float value, std::string_view what);

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() { TweenStep::Give(step_); }
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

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
  bool IsComplete() const { return step_->completed; }
  bool IsPlaying() const { return IsActive() && !step_->paused; }
  bool IsBackwards() const { return step_->backwards; }
  bool HasStarted() const { return step_->started; }
  bool AutoKill() const { return step_->autoKill; }
  bool IsRecyclable() const { return step_->recyclable; }
  bool InSequence() const { return cold_ && !cold_->parent.expired(); }
  float Duration() const { return step_->duration; }
  float Elapsed() const { return step_->elapsed; }
  float Delay() const { return DelaySet(); }
  int EaseNumber() const { return step_->ease; }
  bool IgnoresTimeScale() const { return step_->unscaled; }
  bool Snapping() const { return step_->snapping; }
  const engine::Ref<engine::Object>& Target() const { return step_->target; }

  // One tick of this tween alone.
  void Tick(float scaledDelta, float unscaledDelta);
  // The manager's pass: the first `count` records of `live` that are still listed.
  static void TickListed(const std::vector<TweenStep*>& live, size_t count, float scaledDelta, float unscaledDelta);

 protected:
  explicit Tween(float duration) : step_(TweenStep::Take(this)) { step_->duration = duration < 0 ? 0 : duration; }
  // Reads the start value (first tick, or when its sequence slot begins).
  virtual void Begin() {}
  // Applies the eased factor (0 at the start, 1 at the end; may overshoot),
  // for a kind the pass does not write itself (StepKind::Object).
  virtual void Apply(float factor) = 0;
  // A known kind's values kept in its stepping record (step_kinds.h); the
  // kind's destructor destroys them.
  template <class V, class... Args>
  V& InlineValues(StepKind kind, Args&&... args) {
    return step_->EmplaceInline<V>(kind, std::forward<Args>(args)...);
  }
  template <class V>
  V& Inline() const {
    return step_->Inline<V>();
  }
  // Shows the tween at Elapsed(): the eased factor applied, or for a
  // timeline (a sequence) its items.
  void Render();
  // The start values again, after Restart.
  virtual void Rewind();
  float Snap(float v) const { return step_->snapping ? std::round(v) : v; }
  TweenStep& StepState() const { return *step_; }
  void SetDuration(float duration) { step_->duration = duration; }
  bool Ended() const { return step_->ended; }
  bool Killed() const { return step_->killed; }
  void Call(const std::function<void()>& callback);
  void Updated() {
    if (step_->hasOnUpdate) Call(cold_->onUpdate);
  }
  // A finished (not killed) tween taken back into play by its sequence.
  void Reopen();

 private:
  friend class Sequence;
  friend class TweenManager;

  void EnsureBegun();
  // The pass and what it inlines (tween_pass.cpp).
  static void TickStep(TweenStep& s, float scaledDelta, float unscaledDelta);
  static void RenderStep(TweenStep& s);
  static void RenderPlaying(TweenStep& s);
  static void TickPlaying(TweenStep& s, float scaledDelta, float unscaledDelta);
  static void ApplyStep(TweenStep& s, float factor);
  static void GotoInline(TweenStep& s, float local, bool backwards);
  void Advance(float dt);
  // Reached the end going forwards: OnComplete, and the end rule.
  void Complete();
  // Gone for good: out of the manager; OnComplete when runCallback.
  void Finish(bool runCallback);
  bool TargetLost() const { return step_->hasTarget && !step_->target; }
  // Inside a sequence: shown at `local` seconds of its slot (delay included).
  static void GotoStep(TweenStep& s, float local, bool backwards);
  void CompleteInSequence();

  // The stepping state, in the manager's packed pool (tween_step.h).
  TweenStep* step_;
  // What ticks rarely read lives apart (made on first use), so that a
  // tween's hot fields and its kind's own values share a cache line or two.
  struct Cold {
    std::weak_ptr<Tween> parent;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
  };
  std::unique_ptr<Cold> cold_;
  Cold& ColdPart() {
    if (!cold_) cold_ = std::make_unique<Cold>();
    return *cold_;
  }
  float DelaySet() const { return step_->delay; }
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace tween
