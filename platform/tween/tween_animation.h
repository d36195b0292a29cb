#pragma once
// The editor tween component: a tween set up in a scene description and
// played by its owner.
//
//   target    the object moved (none: the component's own object)
//   kind      what moves: world position, local position, local scale or
//             world Euler angles
//   endValue  where it ends; duration (seconds), ease (ease.h numbers)
//
// Play makes the tween on first use (kept after it completes, auto-kill
// off) and plays it. Restart() rewinds the tween to the start values it read
// and plays it again; Restart(true), "from here", makes it anew so that it
// starts from the target's current value. Destroying the component kills
// its tween; a destroyed target ends it (tween.h).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace tween {

enum class TweenKind : int { Move = 0, LocalMove = 1, Scale = 2, Rotate = 3 };

class TweenAnimation : public engine::Component {
 public:
  TweenAnimation() : Component(engine::StepMask::None) {}

  engine::Ref<engine::SceneObject> target;
  TweenKind kind = TweenKind::LocalMove;
  engine::Vector3 endValue{};
  float duration = 1;
  int ease = kDefaultEase;

  void Play();
  void Pause();
  void Restart(bool fromHere = false);
  // The current tween; null before the first play.
  const TweenHandle& Handle() const { return tween_; }

 protected:
  void OnDestroy() override;

 private:
  void Make();

  TweenHandle tween_;
};

}  // namespace tween
