/*
 * Returns the engine to an empty starting state between tests and keeps the list of extra steps
 * that other sources add for this. Scene objects are destroyed first, while the frame driver still
 * holds its lists, and the registered steps run last.
 */
#include "platform/engine/engine.h"

#include <vector>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/loose_objects.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

namespace engine {
namespace {

// Created on first use, so static objects in other source files can add steps whatever the
// initialisation order.
std::vector<std::function<void()>>& ResetSteps() {
  static auto* steps = new std::vector<std::function<void()>>();
  return *steps;
}

}  // namespace

void AddResetStep(std::function<void()> step) {
  if (step) ResetSteps().push_back(std::move(step));
}

void ResetForTests() {
  if (FrameDriver::InFrame()) {
    EngineLog::Error("ResetForTests can't run inside a frame");
    return;
  }
  detail::StopAllRoutinesEverywhere();
  detail::ClearDeferredDestroys();
  // Destroy callbacks may create objects of their own; a few rounds clear those too.
  for (int round = 0; round < 8; ++round) {
    auto roots = SceneObject::Roots();
    if (roots.empty()) break;
    for (SceneObject* root : roots) DestroyImmediate(root);
  }
  // Repeated because the destroy callbacks above may have started routines or queued destroys.
  detail::StopAllRoutinesEverywhere();
  detail::ClearDeferredDestroys();
  detail::DestroyLooseObjects();
  detail::ReleaseDestroyed();
  FrameDriver::Reset();
  LayerNames::Reset();
  SceneObject::SetNewRootSceneId(0);
  for (const auto& step : ResetSteps()) {
    // Caught per step, so one that throws a std::exception doesn't keep the later ones from
    // running.
    try {
      step();
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    }
  }
}

}  // namespace engine
