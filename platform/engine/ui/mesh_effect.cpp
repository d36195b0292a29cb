/*
 * Finds the graphic on the effect's own object and marks its vertices dirty; without an object or
 * a graphic nothing happens.
 */
#include "platform/engine/ui/mesh_effect.h"

#include "platform/engine/scene_object.h"

namespace engine {

Graphic* MeshEffect::GetGraphic() const { return GetSceneObject() ? GetSceneObject()->Get<Graphic>() : nullptr; }

bool MeshEffect::IsActive() const { return Enabled() && GetSceneObject() && GetSceneObject()->ActiveInHierarchy(); }

void MeshEffect::MarkGraphicDirty() const {
  if (Graphic* g = GetGraphic()) g->SetVerticesDirty();
}

}  // namespace engine
