/*
 * Finds the object's mesh renderer once, at creation, and keeps it, so Apply can be called again
 * after a field changes.
 */
#include "scene/sorting/render_order.h"

#include "platform/engine/render/renderer.h"
#include "scene/sorting/sorting_names.h"

namespace Utils {

void RenderOrder::OnCreate() {
  renderer = Get<engine::MeshRenderer>();
  Apply();
}

void RenderOrder::Apply() {
  engine::MeshRenderer* r = renderer.Get();
  if (!r) return;
  sorting::EnsureLayers();
  r->sortingLayerName = SortingLayer;
  r->sortingOrder = OrderInLayer;
}

}  // namespace Utils
