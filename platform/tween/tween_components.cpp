#include "platform/tween/tween_components.h"

#include "platform/engine/component_registry.h"
#include "platform/tween/tween_animation.h"

namespace tween {

// The authored set-up; the tween itself is made when it first plays.
void RegisterComponents() {
  engine::ComponentRegistry::Register<TweenAnimation>("TweenAnimation")
      .Field("target", &TweenAnimation::target)
      .Field("kind", &TweenAnimation::kind)
      .Field("endValue", &TweenAnimation::endValue)
      .Field("duration", &TweenAnimation::duration)
      .Field("ease", &TweenAnimation::ease);
}

}  // namespace tween
