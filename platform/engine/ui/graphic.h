#pragma once
// UI graphics as data: what an element shows, and whether the pointer hits it.
// Nothing is drawn. A graphic is hit where its UI rectangle is (see
// event_system.h); its draw order is its place in its canvas's tree.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_assets.h"

namespace engine {

class Canvas;
class Camera;
class UIRect;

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

 protected:
  explicit Graphic(StepMask steps = StepMask::None) : Component(steps) {}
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

// Whether a text's lines wrap at its rectangle's width or run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

// Where a text's lines sit in its rectangle.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 14;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // times the font's line height

  std::string FontName() const { return font ? font->Name() : std::string(); }
};

}  // namespace engine
