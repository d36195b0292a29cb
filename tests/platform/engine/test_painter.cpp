// The software painter: cameras, sprites, canvases (images, filled images,
// raw images, texts), targets, read-back and the PNG writer's row order.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sorting_layers.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/engine/text/font.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_painter.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/mesh_effect.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

class PainterTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(40, 30);
    Painter::EnsureInstalled();
  }

  static Color32 ScreenAt(int x, int y) { return Screen::Surface().At(x, y); }

  // An orthographic camera at the origin seeing 4 x 3 world units: 10 pixels a unit.
  static Camera* MakeCamera(Color background, float depth = 0) {
    SceneObject* o = SceneObject::Create("camera");
    o->GetTransform()->SetPosition({0, 0, -10});
    auto* c = o->Add<Camera>();
    c->orthographic = true;
    c->orthographicSize = 1.5f;
    c->backgroundColor = background;
    c->depth = depth;
    return c;
  }

  // A sprite whose texture's left half is one colour and right half another.
  static std::shared_ptr<Sprite> TwoToneSprite(Color32 left, Color32 right, float ppu) {
    Texture2D* t = Texture2D::Create(4, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, x < 2 ? left : right);
    t->Apply();
    return Sprite::Create("two-tone", t, Rect(0, 0, 4, 2), ppu);
  }

  static SpriteRenderer* MakeSprite(std::shared_ptr<Sprite> sprite, Vector3 at) {
    SceneObject* o = SceneObject::Create("sprite");
    o->GetTransform()->SetPosition(at);
    auto* r = o->Add<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    return r;
  }

  // An overlay canvas: its world units are screen pixels, its lower-left at the origin.
  static SceneObject* MakeCanvas(CanvasMode mode = CanvasMode::Overlay, Camera* camera = nullptr) {
    SceneObject* o = SceneObject::Create<UIRect>("canvas");
    auto* c = o->Add<Canvas>();
    c->renderMode = mode;
    c->worldCamera = camera;
    return o;
  }

  // A child of the canvas whose rectangle spans [x, x + w) x [y, y + h) of it.
  template <class G>
  static G* MakeGraphic(SceneObject* canvas, Rect r) {
    SceneObject* o = SceneObject::Create<UIRect>("graphic", canvas);
    UIRect* rect = UIRect::Of(o);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(r.Size());
    rect->SetAnchoredPosition(r.Min());
    return o->Add<G>();
  }
};

TEST_F(PainterTest, ARedSceneWithASpriteAndABlueUiSquareOnTop) {
  MakeCamera(Color(1, 0, 0, 1));
  // 4 x 2 texels at 4 per unit: 1 x 0.5 units, 10 x 5 pixels centred on the screen.
  MakeSprite(TwoToneSprite(kGreen, kYellow, 4), {0, 0.05f, 0});
  SceneObject* canvas = MakeCanvas();
  MakeGraphic<Image>(canvas, Rect(2, 3, 6, 4))->color = Color(0, 0, 1, 1);
  Frame();

  EXPECT_EQ(Painter::FramesPainted(), 1);
  EXPECT_EQ(ScreenAt(0, 29), kRed);
  EXPECT_EQ(ScreenAt(39, 0), kRed);
  // The sprite covers x 15..24, y 13..17; its left half green.
  EXPECT_EQ(ScreenAt(15, 13), kGreen);
  EXPECT_EQ(ScreenAt(19, 17), kGreen);
  EXPECT_EQ(ScreenAt(20, 15), kYellow);
  EXPECT_EQ(ScreenAt(24, 17), kYellow);
  EXPECT_EQ(ScreenAt(14, 15), kRed);
  EXPECT_EQ(ScreenAt(25, 15), kRed);
  EXPECT_EQ(ScreenAt(20, 18), kRed);
  EXPECT_EQ(ScreenAt(20, 12), kRed);
  // The blue square: x 2..7, y 3..6, near the bottom of the screen.
  EXPECT_EQ(ScreenAt(2, 3), kBlue);
  EXPECT_EQ(ScreenAt(7, 6), kBlue);
  EXPECT_EQ(ScreenAt(8, 6), kRed);
  EXPECT_EQ(ScreenAt(7, 7), kRed);
  EXPECT_EQ(ScreenAt(1, 3), kRed);
}

TEST_F(PainterTest, TheScreenReadBackAndItsPngKeepTheBottomRowAtTheBottom) {
  MakeCamera(Color(1, 0, 0, 1));
  SceneObject* canvas = MakeCanvas();
  MakeGraphic<Image>(canvas, Rect(0, 0, 40, 2))->color = Color(0, 0, 1, 1);  // the two bottom rows
  Frame();

  Texture2D* shot = Texture2D::Create(40, 30);
  shot->ReadPixels(Rect(0, 0, 40, 30), 0, 0);
  shot->Apply();
  EXPECT_EQ(shot->GetPixel32(5, 0), kBlue);
  EXPECT_EQ(shot->GetPixel32(5, 1), kBlue);
  EXPECT_EQ(shot->GetPixel32(5, 2), kRed);
  EXPECT_EQ(shot->GetPixel32(5, 29), kRed);

  // libpng reads the file top row first: the blue rows are its last two.
  const std::vector<uint8_t> png = shot->EncodeToPNG();
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rows(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr));
  auto fileRow = [&](int row) { return Color32(rows[row * 160], rows[row * 160 + 1], rows[row * 160 + 2], rows[row * 160 + 3]); };
  EXPECT_EQ(fileRow(0), kRed);
  EXPECT_EQ(fileRow(27), kRed);
  EXPECT_EQ(fileRow(28), kBlue);
  EXPECT_EQ(fileRow(29), kBlue);

  // A part of the screen lands where it is asked to; what lies outside is skipped.
  Texture2D* corner = Texture2D::Create(4, 4);
  corner->ReadPixels(Rect(-2, 0, 4, 4), 1, 1);
  EXPECT_EQ(corner->GetPixel32(0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(corner->GetPixel32(3, 1), kBlue);
  EXPECT_EQ(corner->GetPixel32(3, 3), kRed);
}

TEST_F(PainterTest, SpritesPaintByLayerThenOrderWithTintFlipAndBlending) {
  SortingLayers::Add("Front");
  MakeCamera(Color(0, 0, 0, 1));
  auto sprite = TwoToneSprite(kGreen, kYellow, 4);
  SpriteRenderer* front = MakeSprite(sprite, {0, 0, 0});
  front->sortingLayerName = "Front";
  front->color = Color(1, 0, 1, 1);  // green and yellow times magenta: black and red
  SpriteRenderer* high = MakeSprite(sprite, {0, 0, 0});
  high->sortingOrder = 100;  // on Default: under every Front sprite
  SpriteRenderer* shifted = MakeSprite(sprite, {1, 0, 0});
  shifted->sortingOrder = 5;
  shifted->flipX = true;  // yellow on the left
  SpriteRenderer* veil = MakeSprite(sprite, {1, 1, 0});
  veil->color = Color(1, 1, 1, 0.5f);
  Frame();

  EXPECT_EQ(ScreenAt(16, 15), Color32(0, 0, 0, 255));  // front's tinted green
  EXPECT_EQ(ScreenAt(22, 15), kRed);                   // front's tinted yellow
  EXPECT_EQ(ScreenAt(26, 15), kYellow);                // the flipped one's left half
  EXPECT_EQ(ScreenAt(33, 15), kGreen);
  // Half-transparent green over black.
  EXPECT_EQ(ScreenAt(27, 25), Color32(0, 128, 0, 255));
  // Disabled or hidden: not painted.
  front->SetEnabled(false);
  high->GetSceneObject()->SetActive(false);
  Frame();
  EXPECT_EQ(ScreenAt(16, 15), Color32(0, 0, 0, 255));
  EXPECT_EQ(ScreenAt(22, 15), Color32(0, 0, 0, 255));
}

TEST_F(PainterTest, FilledImagesShowTheirPartFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vector2 painted, bare;  // a pixel inside the cut, one outside it (of a 20 x 20 image at 10, 5)
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, {10, 10}, {21, 10}},
      {FillMethod::Horizontal, 1, 0.25f, {29, 10}, {24, 10}},
      {FillMethod::Vertical, 0, 0.5f, {15, 5}, {15, 16}},
      {FillMethod::Vertical, 1, 0.5f, {15, 24}, {15, 14}},
      {FillMethod::Horizontal, 0, 0.0f, {-1, -1}, {10, 10}},
  };
  MakeCamera(Color(0, 0, 0, 1));
  SceneObject* canvas = MakeCanvas();
  Image* bar = MakeGraphic<Image>(canvas, Rect(10, 5, 20, 20));
  bar->type = ImageType::Filled;
  for (const Case& c : cases) {
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->SetFillAmount(c.amount);
    Frame();
    if (c.painted.x >= 0) {
      EXPECT_EQ(ScreenAt(c.painted.x, c.painted.y), kWhite) << c.amount << " " << c.origin;
    }
    EXPECT_EQ(ScreenAt(c.bare.x, c.bare.y), Color32(0, 0, 0, 255)) << c.amount << " " << c.origin;
  }
  bar->type = ImageType::Simple;  // a simple image ignores the amount
  Frame();
  EXPECT_EQ(ScreenAt(29, 24), kWhite);
}

TEST_F(PainterTest, RawImagesShowTheirTexturePartAndCanvasesPaintInTreeOrder) {
  MakeCamera(Color(0, 0, 0, 1));
  SceneObject* canvas = MakeCanvas();
  Texture2D* t = Texture2D::Create(2, 2);
  t->SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue, kYellow});  // bottom row red, green
  t->Apply();
  auto* raw = MakeGraphic<RawImage>(canvas, Rect(0, 0, 10, 10));
  raw->texture = t;
  auto* part = MakeGraphic<RawImage>(canvas, Rect(20, 0, 10, 10));
  part->texture = t;
  part->uvRect = Rect(0.5f, 0.5f, 0.5f, 0.5f);  // the top-right texel only
  // A later sibling paints over an earlier one.
  MakeGraphic<Image>(canvas, Rect(5, 5, 10, 10))->color = Color(1, 1, 1, 1);
  Frame();
  EXPECT_EQ(ScreenAt(1, 1), kRed);
  EXPECT_EQ(ScreenAt(8, 1), kGreen);
  EXPECT_EQ(ScreenAt(1, 8), kBlue);
  EXPECT_EQ(ScreenAt(6, 6), kWhite);
  EXPECT_EQ(ScreenAt(21, 1), kYellow);
  EXPECT_EQ(ScreenAt(29, 9), kYellow);
  // Texels applied later show from then on.
  t->SetPixel32(0, 0, kWhite);
  Frame();
  EXPECT_EQ(ScreenAt(1, 1), kRed);
  t->Apply();
  Frame();
  EXPECT_EQ(ScreenAt(1, 1), kWhite);
}

// The bounding box of the pixels of one colour.
struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  int count = 0;
};
Box BoxOf(Color32 color) {
  Box b;
  const PixelSurface s = Screen::Surface();
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.At(x, y) == color) {
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        ++b.count;
      }
  return b;
}
int RowCount(int y, Color32 color) {
  int n = 0;
  for (int x = 0; x < Screen::Width(); ++x) n += Screen::Surface().At(x, y) == color;
  return n;
}

TEST_F(PainterTest, TextsPaintTheFontsGlyphsUprightWhereTheirAlignmentPutsThem) {
  Screen::SetSize(200, 100);
  MakeCamera(Color(0, 0, 0, 1));
  SceneObject* canvas = MakeCanvas();
  Text* text = MakeGraphic<Text>(canvas, Rect(0, 0, 200, 100));
  text->SetText("T");
  text->fontSize = 40;
  text->alignment = TextAlignment::MiddleCenter;
  Frame();
  const Box t = BoxOf(kWhite);
  ASSERT_GT(t.count, 50);
  // "T" stands upright: its bar (the top rows) is wider than its stem.
  EXPECT_GT(RowCount(t.y1 - 1, kWhite), 2 * RowCount(t.y0 + 1, kWhite));
  // Centred in the rectangle, within a few pixels.
  EXPECT_NEAR((t.x0 + t.x1) / 2.0, 100, 3);
  EXPECT_NEAR((t.y0 + t.y1) / 2.0, 50, 6);

  struct Case {
    TextAlignment anchor;
    bool left, bottom;
  } corners[] = {{TextAlignment::UpperLeft, true, false}, {TextAlignment::LowerRight, false, true}};
  for (const Case& c : corners) {
    text->alignment = c.anchor;
    text->SetVerticesDirty();
    Frame();
    const Box b = BoxOf(kWhite);
    EXPECT_EQ(b.x0 < 20, c.left);
    EXPECT_EQ(b.x1 > 180, !c.left);
    EXPECT_EQ(b.y0 < 20, c.bottom);
    EXPECT_EQ(b.y1 > 80, !c.bottom);
  }
  // Colour and transparency.
  text->color = Color(0, 0, 1, 1);
  text->SetVerticesDirty();
  Frame();
  EXPECT_EQ(BoxOf(kWhite).count, 0);
  EXPECT_GT(BoxOf(kBlue).count, 50);
}

// Recolours every vertex: what the painter shows is the rebuilt mesh.
class PaintGreen : public MeshEffect {
 public:
  void ModifyMesh(MeshBuilder& mesh) override {
    for (int i = 0; i < mesh.VertexCount(); ++i) {
      MeshVertex v = mesh.GetVertex(i);
      v.color = kGreen;
      mesh.SetVertex(i, v);
    }
  }
};

TEST_F(PainterTest, TextsPaintTheirRebuiltMeshSoMeshEffectsShow) {
  Screen::SetSize(200, 100);
  MakeCamera(Color(0, 0, 0, 1));
  SceneObject* canvas = MakeCanvas();
  Text* text = MakeGraphic<Text>(canvas, Rect(0, 0, 200, 100));
  text->SetText("AB\nC");
  text->fontSize = 30;
  Frame();
  EXPECT_GT(BoxOf(kWhite).count, 50);
  auto* effect = text->GetSceneObject()->Add<PaintGreen>();
  Frame();
  EXPECT_EQ(BoxOf(kWhite).count, 0);
  EXPECT_GT(BoxOf(kGreen).count, 50);
  effect->SetEnabled(false);  // disabling marks the mesh dirty; modifiers run whatever their flag
  Frame();
  EXPECT_GT(BoxOf(kGreen).count, 50);
}

TEST_F(PainterTest, ACameraPaintsIntoItsRenderTextureAndRenderPaintsAtOnce) {
  Camera* screenCamera = MakeCamera(Color(1, 0, 0, 1));
  Camera* textureCamera = MakeCamera(Color(0, 1, 0, 1), 5);
  RenderTexture* rt = RenderTexture::Create(8, 6, 24);
  textureCamera->SetTargetTexture(rt);
  MakeSprite(TwoToneSprite(kBlue, kBlue, 1), {0, 0, 0});  // 4 x 2 units: 8 x 4 pixels of the target at centre
  // A camera-mode canvas paints through its camera, after the sprites.
  SceneObject* canvas = MakeCanvas(CanvasMode::Camera, textureCamera);
  canvas->GetTransform()->SetPosition({20, 15, 0});  // its lower-left corner at the world origin
  MakeGraphic<Image>(canvas, Rect(-0.5f, -1.5f, 0.5f, 0.5f))->color = Color(1, 1, 0, 1);
  Frame();
  EXPECT_EQ(rt->GetPixel32(0, 0), kGreen);
  EXPECT_EQ(rt->GetPixel32(0, 2), kBlue);
  EXPECT_EQ(rt->GetPixel32(3, 0), kYellow);  // world (-0.5, -1.5): target pixel (3, 0)
  EXPECT_EQ(ScreenAt(20, 15), kBlue);        // the screen camera sees the sprite too
  EXPECT_EQ(ScreenAt(0, 0), kRed);
  EXPECT_EQ(ScreenAt(15, 0), kRed);          // but not the camera-mode canvas

  // Render paints the current target now, outside the frame.
  screenCamera->backgroundColor = Color(1, 1, 1, 1);
  screenCamera->SetTargetTexture(rt);
  screenCamera->Render();
  EXPECT_EQ(rt->GetPixel32(0, 0), kWhite);
  EXPECT_EQ(ScreenAt(0, 0), kRed);
  Texture2D* copy = Texture2D::Create(8, 6);
  copy->ReadPixels(Rect(0, 0, 8, 6), 0, 0, rt);
  EXPECT_EQ(copy->GetPixel32(0, 0), kWhite);
  EXPECT_EQ(copy->GetPixel32(4, 3), kBlue);
  // Back to the screen; nothing clears with ClearFlags::Nothing.
  screenCamera->SetTargetTexture(nullptr);
  screenCamera->clearFlags = ClearFlags::Nothing;
  Frame();
  EXPECT_EQ(ScreenAt(0, 0), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine
