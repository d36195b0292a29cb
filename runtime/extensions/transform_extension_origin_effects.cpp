// TransformExtensionOrigin: render layers and particle play lengths.
#include <algorithm>

#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "runtime/extensions/transform_extension_origin.h"

using engine::Transform;

// Writes the layer to the scene object that holds each renderer, so an object in the subtree with
// no renderer of its own keeps its layer.
void TransformExtensionOrigin::SetRenderLayer(Transform* tran, std::string_view layerName) {
  int layer = engine::LayerNames::IndexOf(layerName);
  auto* go = extensions::Require(tran, "transform")->GetSceneObject();
  for (engine::Renderer* renderer : go->GetAllInChildren<engine::Renderer>(true)) {
    renderer->GetSceneObject()->SetLayer(layer);
  }
}

float TransformExtensionOrigin::ParticleSystemLength(Transform* trans) {
  if (extensions::IsMissing(trans)) return 0;
  float longest = 0;
  for (engine::ParticleSystem* ps : trans->GetSceneObject()->GetAllInChildren<engine::ParticleSystem>(false)) {
    // GetDuration would give 0 here as well, so the skip leaves the maximum unchanged.
    if (!ps->emission.enabled) continue;
    // Loops are allowed, so a looping system counts with one pass instead of 0.
    longest = std::max(longest, GetDuration(ps, true));
  }
  return longest;
}

float TransformExtensionOrigin::GetDuration(engine::ParticleSystem* particle, bool allowLoop) {
  extensions::Require(particle, "particle system");
  if (!particle->emission.enabled) return 0;
  const engine::ParticleMainModule& main = particle->main;
  if (main.loop && !allowLoop) return 0;
  // The larger constant of each pair gives the latest start and the longest life. Delays 0.5 and
  // 1, duration 2 and lifetimes 1 and 3 give 1 + 2 + 3 = 6.
  float delay = std::max(main.startDelay.constantMin, main.startDelay.constantMax);
  float lifetime = std::max(main.startLifetime.constantMin, main.startLifetime.constantMax);
  return delay + main.duration + lifetime;
}
