/*
 * Adds up frame time and destroys the whole scene object, not just this component.
 */
#include "scene/destroy_self.h"

#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"

void DestroySelf::OnFrame() {
  deltaTime += engine::FrameTime::DeltaTime();
  if (deltaTime >= delayTime) engine::Destroy(GetSceneObject());
}
