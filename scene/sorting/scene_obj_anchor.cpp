/*
 * Passes each direct child to engine::Destroy on the first frame, unless dontDestroyChildOnStart
 * is set.
 */
#include "scene/sorting/scene_obj_anchor.h"

#include "platform/engine/scene_object.h"

void SceneObjAnchor::OnFirstFrame() {
  if (dontDestroyChildOnStart) return;
  for (engine::SceneObject* child : GetSceneObject()->Children()) engine::Destroy(child);
}
