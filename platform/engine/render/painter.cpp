/*
 * Turns the scene into pixels on the CPU, as a frame hook or for one camera on request. PaintFrame
 * blackens the screen, runs RenderCamera for the active cameras, then paints the canvases that no
 * live camera claims, so those end up on top. Sprites and canvases are gathered and sorted afresh
 * on each pass, so no draw order is cached. The only state kept here is the installed flag and the
 * frame count, which a reset clears together.
 */
#include "platform/engine/render/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sorting_layers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_painter.h"
#include "platform/engine/ui/canvas_update.h"
#include "platform/engine/ui/ui_assets.h"

namespace engine {
namespace {

struct PainterState {
  bool installed = false;
  int64_t frames = 0;
};

PainterState& State() {
  // Made on first use and never deleted, so code running during static construction or destruction
  // still finds it valid.
  static auto* s = new PainterState();
  return *s;
}

// The frame driver's reset drops the hook; the next EnsureInstalled adds it again.
const bool kResetRegistered = [] {
  AddResetStep([] { State() = {}; });
  return true;
}();

PixelBounds BoundsOf(const Rect& r, const PixelSurface& s) {
  // Each edge is rounded by itself, not the size: two rectangles meeting at x = 100.5 both round
  // to 101, leaving neither a gap nor an overlap.
  PixelBounds b{static_cast<int>(std::lround(r.XMin())), static_cast<int>(std::lround(r.YMin())),
                static_cast<int>(std::lround(r.XMax())), static_cast<int>(std::lround(r.YMax()))};
  // Clear writes without bounds checks and relies on this clamping. A rectangle wholly off the
  // surface collapses to an empty range.
  b.x0 = std::clamp(b.x0, 0, s.width);
  b.x1 = std::clamp(b.x1, 0, s.width);
  b.y0 = std::clamp(b.y0, 0, s.height);
  b.y1 = std::clamp(b.y1, 0, s.height);
  return b;
}

void Clear(const PixelSurface& s, PixelBounds b, Color32 color) {
  for (int y = b.y0; y < b.y1; ++y) std::fill(&s.At(b.x0, y), &s.At(0, y) + b.x1, color);
}

// A negative index counts as place 0.
int LayerPlace(const std::string& name) { return std::max(0, SortingLayers::IndexOf(name)); }

// The sprite renderers to paint, in painting order.
std::vector<SpriteRenderer*> SpritesInOrder() {
  std::vector<SpriteRenderer*> out;
  for (SpriteRenderer* r : SpriteRenderer::All()) {
    if (r->IsActiveAndEnabled() && r->sprite) out.push_back(r);
  }
  // The sort must be stable: renderers with equal layer and order keep their sequence from
  // SpriteRenderer::All().
  std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    const int la = LayerPlace(a->sortingLayerName), lb = LayerPlace(b->sortingLayerName);
    return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void PaintSprite(const SpriteRenderer& r, const Camera& camera, const PixelSurface& target, PixelBounds clip) {
  const Sprite& sprite = *r.sprite;
  const float ppu = sprite.PixelsPerUnit() > 0 ? sprite.PixelsPerUnit() : 100;
  // Half the sprite's size in local units: 64 pixels at 100 per unit give 0.32, so the quad spans
  // -0.32 to 0.32 around the transform's position.
  const Vector2 half = sprite.PixelSize() * (0.5f / ppu);
  const Transform* t = r.GetTransform();
  const Vector3 centre = camera.WorldToScreenPoint(t->Position());
  // Only the centre's depth is tested, so a sprite crossing a clip plane is painted whole or not
  // at all.
  if (centre.z < camera.nearClipPlane || centre.z > camera.farClipPlane) return;
  auto at = [&](float x, float y) {
    const Vector3 p = camera.WorldToScreenPoint(t->TransformPoint({x, y, 0}));
    return Vector2{p.x, p.y};
  };
  const Quad quad{at(-half.x, -half.y), at(half.x, -half.y), at(-half.x, half.y)};
  const Color32 tint = PaintColor(r.color);
  const Texture2D* texture = sprite.GetTexture();
  if (!texture) return FillQuadSolid(target, clip, quad, tint);
  const Color32* texels = texture->AppliedPixels().data();
  const int w = texture->Width(), h = texture->Height();
  const Rect src = sprite.TextureRect();
  const bool flipX = r.flipX, flipY = r.flipY;
  FillQuad(target, clip, quad, [&](float u, float v) {
    // Flipping mirrors the lookup and leaves the quad in place: u = 0.25 reads the texel at 0.75.
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    return Tinted(SampleNearest(texels, w, h, src.x, src.y, src.width, src.height, u, v), tint);
  });
}

// Root canvases of one kind, by sorting order (ties in enable order).
std::vector<Canvas*> RootCanvases(const Camera* camera) {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::All()) {
    if (!c->IsActiveAndEnabled() || c->RootCanvas() != c) continue;
    // Reduces the canvas's claim to one pointer, null for overlays and for a missing or inactive
    // camera. An active root canvas therefore matches one camera or the null pass, never both.
    const Camera* sees = c->renderMode == CanvasMode::Camera ? c->worldCamera.Get() : nullptr;
    if (sees && !sees->IsActiveAndEnabled()) sees = nullptr;
    if (sees == camera) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace

Color32 PaintColor(Color c) {
  auto byte = [](float v) {
    // NaN needs its own case because clamp would let it through, and converting it to an integer
    // is undefined. As an example, 0.5 becomes 127.5 and rounds to 128.
    const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Texels TexelsOf(Texture* texture) {
  if (auto* t2 = dynamic_cast<Texture2D*>(texture)) {
    // The result borrows the texture's pixels, so use it before they change. A null texture fails
    // both casts and yields the empty result.
    if (t2->IsDestroyed() || t2->AppliedPixels().empty()) return {};
    return {t2->AppliedPixels().data(), t2->Width(), t2->Height()};
  }
  if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
    // Surface() makes missing storage, so merely asking for the texels of a new render texture
    // allocates it.
    const PixelSurface s = rt->Surface();
    if (!s) return {};
    return {s.pixels, s.width, s.height};
  }
  return {};
}

void Painter::EnsureInstalled() {
  auto& s = State();
  if (s.installed) return;
  s.installed = true;
  FrameDriver::AddCanvasUpdateHook(&Painter::PaintFrame);
}

bool Painter::Installed() { return State().installed; }

void Painter::RenderCamera(Camera& camera) {
  // Whatever hook came first, meshes are rebuilt before they are painted.
  CanvasUpdates::Flush();
  RenderTexture* texture = camera.TargetTexture();
  const PixelSurface target = texture ? texture->Surface() : Screen::Surface();
  if (!target) return;
  // The clip bounds the clear as well as the drawing, so cameras with separate rectangles can
  // share one target.
  const PixelBounds clip = BoundsOf(camera.PixelRect(), target);
  // With other clear flags the target keeps its pixels, letting this camera paint over an earlier
  // one.
  if (camera.clearFlags == ClearFlags::SolidColor) Clear(target, clip, PaintColor(camera.backgroundColor));
  for (SpriteRenderer* r : SpritesInOrder()) PaintSprite(*r, camera, target, clip);
  for (Canvas* c : RootCanvases(&camera)) PaintCanvas(*c, target, clip, &camera);
}

void Painter::PaintFrame() {
  CanvasUpdates::Flush();
  const PixelSurface screen = Screen::Surface();
  std::fill(screen.pixels, screen.pixels + static_cast<size_t>(screen.width) * screen.height, Color32(0, 0, 0, 255));
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->IsActiveAndEnabled()) RenderCamera(*camera);
  }
  const PixelBounds all{0, 0, screen.width, screen.height};
  for (Canvas* c : RootCanvases(nullptr)) PaintCanvas(*c, screen, all, nullptr);
  // Counts whole frames only; a direct RenderCamera call leaves it alone.
  ++State().frames;
}

int64_t Painter::FramesPainted() { return State().frames; }

}  // namespace engine
