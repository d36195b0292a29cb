/*
 * Prepares a walk region at its first frame; an object without a box collider still gets the
 * layer.
 */
#include "scene/sorting/walk_region.h"

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/scene_object.h"
#include "scene/sorting/sorting_names.h"

void WalkRegion::OnFirstFrame() {
  if (auto* box = Get<engine::BoxCollider2D>()) box->isTrigger = true;
  GetSceneObject()->SetLayer(sorting::EnsureLayers());
}
