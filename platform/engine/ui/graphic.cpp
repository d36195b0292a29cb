/*
 * Turns dirty marks into queued rebuilds: the setters record what is stale, Queue hands a live
 * graphic to the canvas updates, and Rebuild later clears the marks. A mesh starts in
 * OnPopulateMesh and then passes through the modifiers on the same object. Text fills that step
 * from the text generator with settings read afresh from its fields, while the images here add
 * only sizing.
 */
#include "platform/engine/ui/graphic.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_update.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {

UIRect* Graphic::Rect() const { return UIRect::Of(GetSceneObject()); }

Canvas* Graphic::GetCanvas() const { return GetSceneObject()->GetInParents<Canvas>(true); }

bool Graphic::IsHitAt(Vector2 screen, const Camera* camera) const {
  const UIRect* rect = Rect();
  return rect && RectUtility::RectangleContainsScreenPoint(rect, screen, camera);
}

void Graphic::SetVerticesDirty() {
  meshDirty_ = true;
  Queue();
}

void Graphic::SetMaterialDirty() {
  materialDirty_ = true;
  Queue();
}

void Graphic::SetAllDirty() {
  meshDirty_ = materialDirty_ = true;
  Queue();
}

void Graphic::Queue() {
  if (queued_ || !IsActiveAndEnabled()) return;  // OnEnable queues it again
  queued_ = true;
  CanvasUpdates::QueueGraphic(this);
}

void Graphic::Rebuild() {
  // Cleared before the live test: a graphic disabled while it waited would otherwise keep the
  // flag, and Queue would turn down every later request, even the one from OnEnable.
  queued_ = false;
  if (!IsActiveAndEnabled()) return;
  if (meshDirty_) RebuildMesh();
  if (materialDirty_) {
    materialDirty_ = false;
    ++materialRebuilds_;
  }
}

void Graphic::ForceRebuild() { RebuildMesh(); }

void Graphic::RebuildMesh() {
  // Cleared before populating, so that a mark made during the build survives it and asks for
  // another rebuild.
  meshDirty_ = false;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  for (Component* c : GetSceneObject()->Components()) {
    if (auto* modifier = dynamic_cast<IMeshModifier*>(c)) modifier->ModifyMesh(mesh_);
  }
  ++meshRebuilds_;
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh) {
  const UIRect* rect = Rect();
  if (!rect) return;
  const engine::Rect r = rect->GetRect();
  mesh.AddRectQuad(r.XMin(), r.YMax(), r.XMax(), r.YMin(), ColorBytes(color));
}

void Text::SetText(std::string text) {
  // Setting an equal string costs no rebuild, and so does not pick up changes to the plain fields
  // either.
  if (text == text_) return;
  text_ = std::move(text);
  SetVerticesDirty();
}

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = font.get();
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  if (const UIRect* rect = Rect()) {
    s.rect = rect->GetRect();
  } else {  // no rectangle to wrap or cut at: one line per line feed, all shown
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
  }
  s.color = color;
  return s;
}

float Text::PreferredWidth() const { return TextGenerator::PreferredWidth(text_, Settings()); }
float Text::PreferredHeight() const { return TextGenerator::PreferredHeight(text_, Settings()); }

void Text::OnPopulateMesh(MeshBuilder& mesh) { PopulateFrom(text_, mesh); }

void Text::PopulateFrom(std::string_view shown, MeshBuilder& mesh) {
  // The layout is kept as well as copied to the mesh, so Layout() describes the text before any
  // modifier changed its quads.
  TextGenerator::Generate(shown, Settings(), layout_);
  layout_.AppendTo(mesh);
}

void Image::SetNativeSize() {
  UIRect* rect = Rect();
  if (!sprite || !rect) return;
  // With both anchors at one point the size delta is the size itself, whatever the parent
  // measures.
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
  // Without a sprite the current size is the answer, so a fitter asking for it leaves the
  // rectangle as it is.
  const UIRect* rect = Rect();
  return rect ? rect->Size() : Vector2();
}

}  // namespace engine
