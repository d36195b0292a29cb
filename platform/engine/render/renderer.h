#pragma once
// Renderers as data: which materials an object is drawn with. Nothing is drawn.
//
// SharedMaterials() are the materials as assigned, possibly used by many
// renderers. Materials() gives this renderer's own copies: the first call
// replaces every shared material by a copy (once), so changes through it stay
// on this renderer.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() : Component(StepMask::None) {}

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  const std::vector<std::shared_ptr<Material>>& Materials();
  // The first of Materials(), or nullptr when there is none.
  Material* FirstMaterial();

  int sortingOrder = 0;
  // The sorting layer by name (sorting_layers.h); "Default" unless set.
  std::string sortingLayerName = "Default";
  int SortingLayerID() const;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownCopies_ = false;
};

class MeshRenderer : public Renderer {};

class Sprite;

// A sprite in the world: its picture is pixelSize / pixelsPerUnit world units
// large, centred on the object's position, tinted by color and mirrored by
// the flips. Enabled ones on active objects are listed in the order they
// were enabled (the painter sorts them by layer and order).
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  std::string spriteName;  // the shown sprite's name ("" without one)
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void SetSprite(std::shared_ptr<Sprite> shown);
  static const std::vector<SpriteRenderer*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
