#include "platform/engine/render/renderer.h"

#include "platform/engine/render/sorting_layers.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopies_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
  if (!ownCopies_) {
    for (auto& m : materials_) {
      if (m) m = m->Clone();
    }
    ownCopies_ = true;
  }
  return materials_;
}

Material* Renderer::FirstMaterial() {
  const auto& list = Materials();
  return list.empty() ? nullptr : list.front().get();
}

int Renderer::SortingLayerID() const { return SortingLayers::IndexOf(sortingLayerName); }

}  // namespace engine
