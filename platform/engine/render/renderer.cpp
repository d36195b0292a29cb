/*
 * Keeps enabled sprite renderers in one process-wide list and gives a renderer private material
 * copies on demand. FirstMaterial() goes through Materials(), so even that call ends the sharing
 * until SetSharedMaterials() assigns a new set.
 */
#include "platform/engine/render/renderer.h"

#include "platform/engine/render/sorting_layers.h"
#include "platform/engine/ui/ui_assets.h"

namespace engine {
namespace {
std::vector<SpriteRenderer*>& SpriteRegistry() {
  static auto* list = new std::vector<SpriteRenderer*>();
  return *list;
}
}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> shown) {
  // The name is taken first, because the move below leaves shown null.
  spriteName = shown ? shown->Name() : std::string();
  sprite = std::move(shown);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return SpriteRegistry(); }
void SpriteRenderer::OnEnable() { SpriteRegistry().push_back(this); }
void SpriteRenderer::OnDisable() { std::erase(SpriteRegistry(), this); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopies_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
  if (!ownCopies_) {
    for (auto& m : materials_) {
      // Replaced in place, so SharedMaterials() returns the copies from here on; null slots stay
      // null and keep their index.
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
