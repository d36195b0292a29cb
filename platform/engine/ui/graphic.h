#pragma once
// UI graphics as data: what an element shows, and whether the pointer hits it.
// A graphic is hit where its UI rectangle is (see event_system.h); its draw
// order is its place in its canvas's tree.
//
// Meshes. A graphic keeps the mesh it last built. Marking the mesh (or the
// material) dirty queues the graphic once in the canvas updates
// (canvas_update.h), which rebuild it in the frame's canvas update; enabling
// a graphic marks both. A rebuild clears the mesh, lets the graphic populate
// it (OnPopulateMesh: the base class draws its rectangle as one quad in its
// colour, mesh_builder.h gives the corner order), and then hands it to every
// mesh modifier among the object's components, in component order, enabled
// or not (a modifier that should rest while disabled checks that itself).
// A disabled or inactive graphic is not rebuilt until it is live again;
// ForceRebuild rebuilds at once whatever the state (tests).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/text/text_generator.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/mesh_builder.h"
#include "platform/engine/ui/ui_assets.h"

namespace engine {

class Canvas;
class Camera;
class UIRect;

// A component that changes the mesh of the graphic on its object at each
// rebuild (mesh_effect.h is the usual base).
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(MeshBuilder& mesh) = 0;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // The material it is drawn with; none is the default material.
  std::shared_ptr<Material> material;
  // Set by a selectable's colour transition: the graphic shows color x tint.
  Color tint = Color::White();

  UIRect* Rect() const;
  // The nearest canvas at or above the graphic's object.
  Canvas* GetCanvas() const;
  // Whether a screen point seen through `camera` lies on the graphic.
  virtual bool IsHitAt(Vector2 screen, const Camera* camera) const;

  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetAllDirty();
  bool MeshDirty() const { return meshDirty_; }
  bool MaterialDirty() const { return materialDirty_; }
  // What is dirty, now (the canvas updates call it; a graphic that is not
  // live keeps its marks).
  void Rebuild();
  // Rebuilds the mesh now, live or not, dirty or not.
  void ForceRebuild();
  // The mesh of the last rebuild (empty before the first).
  const MeshBuilder& Mesh() const { return mesh_; }
  int MeshRebuildCount() const { return meshRebuilds_; }
  int MaterialRebuildCount() const { return materialRebuilds_; }

 protected:
  explicit Graphic(StepMask steps = StepMask::None) : Component(steps) {}
  void OnEnable() override { SetAllDirty(); }
  // Fills the cleared mesh with what the graphic shows.
  virtual void OnPopulateMesh(MeshBuilder& mesh);

 private:
  void Queue();
  void RebuildMesh();

  MeshBuilder mesh_;
  bool meshDirty_ = false;
  bool materialDirty_ = false;
  bool queued_ = false;
  int meshRebuilds_ = 0;
  int materialRebuilds_ = 0;
};

// How an image covers its rectangle: Simple stretches the sprite over it;
// Filled shows the part fillAmount says, cut along fillMethod from
// fillOrigin (0: the left or bottom edge, 1: the right or top edge), as a
// progress bar does. Sliced and Tiled are painted as Simple.
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic, public ILayoutSize {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }
  std::string SpriteName() const { return sprite ? sprite->Name() : std::string(); }
  // Sizes the rectangle to the sprite's pixel size; nothing without a sprite.
  void SetNativeSize();
  Vector2 PreferredSize() const override;

 private:
  float fillAmount_ = 1;
};

// Shows a texture (a 2D texture, a render texture, a video frame); holds it by
// weak reference, as its owner (an asset, a camera's user) decides its life.
class RawImage : public Graphic {
 public:
  Ref<Texture> texture;
  engine::Rect uvRect{0, 0, 1, 1};

  // "" without a (live) texture.
  std::string TextureName() const { return texture ? texture->Name() : std::string(); }
  // Sizes the rectangle to the texture's pixel size; nothing without one.
  void SetNativeSize();
};

// A UI text: laid out by the text generator (text_generator.h, which states
// the quad rule its mesh follows) in its rectangle. The string changes only
// through SetText, which derived texts may take over; the other fields are
// plain, and whoever changes them marks the mesh dirty.
class Text : public Graphic {
 public:
  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool supportRichText = true;
  TextAlignment alignment = TextAlignment::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  const std::string& GetText() const { return text_; }
  // Stores the string and marks the mesh dirty when it changed.
  virtual void SetText(std::string text);

  std::string FontName() const { return font ? font->Name() : std::string(); }
  // The generator's settings for this text now: its rectangle; without a UI
  // rectangle an empty one that neither wraps nor cuts.
  TextSettings Settings() const;
  float PreferredWidth() const;
  float PreferredHeight() const;
  // The layout of the last rebuild: its glyph quads, one per unit of the
  // shown text, and its lines.
  const TextLayout& Layout() const { return layout_; }

 protected:
  void OnPopulateMesh(MeshBuilder& mesh) override;
  // Lays out `shown` instead of the string (derived texts with markup of
  // their own) and fills the mesh.
  void PopulateFrom(std::string_view shown, MeshBuilder& mesh);

 private:
  std::string text_;
  TextLayout layout_;
};

}  // namespace engine
