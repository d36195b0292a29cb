#pragma once
// A scratch-off card on a raw image: dragging over it clears a disc of the
// cover texture's alpha (only pixels above the threshold, to 0), and every
// updateInterval seconds a 4 x 4 grid of erased fractions is recomputed for
// the script (row by row from the cover's bottom row).
//
// The brush centre is the pointer's place in the raw image's rectangle,
// measured from its left and bottom edges and scaled to cover pixels (whole
// parts); its radius is the whole part of half the brush size. A grid cell is
// (cover width / 4) x (cover height / 4) pixels (whole numbers; the pixels left
// over at the right and top are not counted), and its fraction is the erased
// pixels over the cell's area (0 for a cover under 4 pixels a side).
#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/ui/event_handlers.h"

namespace engine {
class RawImage;
}

class ScratchCardUI : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  ScratchCardUI() : engine::Component(engine::StepMask::Frame) {}

  engine::Ref<engine::Texture> backgroundTexture;
  engine::Ref<engine::Texture2D> scratchTexture;
  float scratchThreshold = 0.5f;
  float brushSize = 30;
  float erasureRatio = 0.8f;  // for scripts to read
  engine::Ref<engine::RawImage> rawImage;
  float updateInterval = 0.5f;

  std::array<float, 16> GridErasureRatios() const { return gridErasureRatios; }
  void ResetScratchCard();
  void ResetButtonClicked();
  void OnPointerDown(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  // The brush at a local point of the raw image's rectangle (pivot at the origin).
  void Brush(engine::Vector2 local);
  // Recomputes the grid now.
  void UpdateGrid();
  bool IsScratching() const { return isScratching; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ReadCover();
  void WriteCover();
  bool Erased(const engine::Color32& c) const { return c.a / 255.0f <= scratchThreshold; }

  std::vector<engine::Color32> scratchPixels;
  bool isScratching = false;
  std::array<float, 16> gridErasureRatios{};
  float timer = 0;
};
