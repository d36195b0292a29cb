#include "platform/engine/ui/graphic.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {

UIRect* Graphic::Rect() const { return UIRect::Of(GetSceneObject()); }

Canvas* Graphic::GetCanvas() const { return GetSceneObject()->GetInParents<Canvas>(true); }

bool Graphic::IsHitAt(Vector2 screen, const Camera* camera) const {
  const UIRect* rect = Rect();
  return rect && RectUtility::RectangleContainsScreenPoint(rect, screen, camera);
}

void Image::SetNativeSize() {
  UIRect* rect = Rect();
  if (!sprite || !rect) return;
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(sprite->PixelSize());
}

void RawImage::SetNativeSize() {
  UIRect* rect = Rect();
  const Texture* shown = texture.Get();
  if (!shown || !rect) return;
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(shown->Size());
}

Vector2 Image::PreferredSize() const {
  if (sprite) return sprite->PixelSize();
  const UIRect* rect = Rect();
  return rect ? rect->Size() : Vector2();
}

}  // namespace engine
