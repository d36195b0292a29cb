#include "scene/animation_event_play_effect.h"

#include "platform/engine/render/particle_system.h"
#include "platform/engine/scene_object.h"

void AnimationEvent_PlayEffect::OnAnimationEvent(const std::string&) {
  // Active children only (the object itself is active while it gets events).
  for (engine::ParticleSystem* system : GetSceneObject()->GetAllInChildren<engine::ParticleSystem>(false)) {
    system->Play();  // Play starts from time 0
  }
}
