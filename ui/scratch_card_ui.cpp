/*
 * Keeps a CPU copy of the cover's pixels and edits that copy, not the texture. ReadCover fills it,
 * Brush and ResetScratchCard change its alpha, and WriteCover uploads the result and puts the
 * cover on the image. The grid is counted from the same copy, so it needs no texture read. Each
 * user of the copy that indexes it by cover size first checks that the sizes agree.
 */
#include "ui/scratch_card_ui.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/frame_time.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

using engine::Color32;
using engine::Texture2D;

void ScratchCardUI::OnFirstFrame() {
  rawImage = Get<engine::RawImage>();
  if (!rawImage) throw std::logic_error("ScratchCardUI on \"" + GetSceneObject()->Name() + "\": no raw image");
  if (!scratchTexture) throw std::logic_error("ScratchCardUI on \"" + GetSceneObject()->Name() + "\": no cover texture");
  rawImage->texture = backgroundTexture;
  // The copy must be filled before the reset, which would otherwise loop over nothing and fail
  // WriteCover's size check, leaving the background on show.
  ReadCover();
  ResetScratchCard();
}

void ScratchCardUI::ReadCover() {
  Texture2D* cover = scratchTexture.Get();
  scratchPixels = cover ? cover->GetPixels32() : std::vector<Color32>{};
}

void ScratchCardUI::WriteCover() {
  Texture2D* cover = scratchTexture.Get();
  // Skips the upload for a missing cover or a copy of another size, such as one read before the
  // texture was swapped.
  if (!cover || scratchPixels.size() != static_cast<size_t>(cover->Width()) * cover->Height()) return;
  cover->SetPixels32(scratchPixels);
  cover->Apply();
  if (engine::RawImage* image = rawImage.Get()) image->texture = cover;
}

void ScratchCardUI::ResetScratchCard() {
  for (Color32& c : scratchPixels) c.a = 255;
  WriteCover();
  gridErasureRatios.fill(0);
}

void ScratchCardUI::ResetButtonClicked() {
  // Shows the background alone until the next WriteCover puts the cover back on the image.
  if (engine::RawImage* image = rawImage.Get()) image->texture = backgroundTexture;
  ReadCover();
}

void ScratchCardUI::OnPointerDown(engine::PointerEvent&) { isScratching = true; }

void ScratchCardUI::OnDrag(engine::PointerEvent& e) {
  if (!isScratching) return;
  engine::RawImage* image = rawImage.Get();
  if (!image || !image->Rect()) return;
  engine::Vector2 local;
  if (engine::RectUtility::ScreenPointToLocalPointInRectangle(image->Rect(), e.position, e.PressEventCamera(), &local)) {
    Brush(local);
  }
}

void ScratchCardUI::Brush(engine::Vector2 local) {
  Texture2D* cover = scratchTexture.Get();
  engine::RawImage* image = rawImage.Get();
  if (!cover || !image || !image->Rect()) return;
  const engine::Rect rect = image->Rect()->GetRect();
  // An empty rectangle would divide by zero below.
  if (rect.width <= 0 || rect.height <= 0) return;
  const int Tw = cover->Width(), Th = cover->Height();
  if (scratchPixels.size() != static_cast<size_t>(Tw) * Th) return;
  // With a rectangle from x = -100, 200 wide, and a cover 400 pixels wide, local x 50 gives (50 +
  // 100) / 200 * 400 = 300.
  const int px = static_cast<int>((local.x - rect.x) / rect.width * Tw);
  const int py = static_cast<int>((local.y - rect.y) / rect.height * Th);
  const int r = static_cast<int>(brushSize * 0.5f);
  // The bounds are clamped to the cover, so a disc that hangs over an edge is cut off there.
  for (int y = std::max(0, py - r); y <= std::min(Th - 1, py + r); ++y) {
    for (int x = std::max(0, px - r); x <= std::min(Tw - 1, px + r); ++x) {
      Color32& c = scratchPixels[static_cast<size_t>(y) * Tw + x];
      const int dx = x - px, dy = y - py;
      if (!Erased(c) && dx * dx + dy * dy <= r * r) c.a = 0;
    }
  }
  WriteCover();
}

void ScratchCardUI::UpdateGrid() {
  Texture2D* cover = scratchTexture.Get();
  if (!cover || scratchPixels.size() != static_cast<size_t>(cover->Width()) * cover->Height()) return;
  const int Tw = cover->Width();
  // A 130 x 130 cover gives cells of 32 x 32, so 256 erased pixels make 256 / 1024 = 0.25.
  const int cw = cover->Width() / 4, ch = cover->Height() / 4;
  for (int gy = 0; gy < 4; ++gy) {
    for (int gx = 0; gx < 4; ++gx) {
      int erased = 0;
      for (int y = gy * ch; y < (gy + 1) * ch; ++y) {
        for (int x = gx * cw; x < (gx + 1) * cw; ++x) erased += Erased(scratchPixels[static_cast<size_t>(y) * Tw + x]);
      }
      const int area = cw * ch;
      gridErasureRatios[static_cast<size_t>(gy * 4 + gx)] = area > 0 ? static_cast<float>(erased) / area : 0;
    }
  }
}

void ScratchCardUI::OnFrame() {
  timer += engine::FrameTime::DeltaTime();
  if (timer < updateInterval) return;
  UpdateGrid();
  // The excess is dropped: at 0.2 s a frame and a 0.5 s interval, the grid is updated at 0.6 s and
  // counting restarts from 0.
  timer = 0;
}

void ScratchCardUI::OnDestroy() {
  backgroundTexture = nullptr;
  scratchTexture = nullptr;
  rawImage = nullptr;
  scratchPixels.clear();
}
