#include "platform/engine/ui/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/text/font.h"
#include "platform/engine/text/text_generator.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// ---- glyph rasters, once per face, size and character ----
struct FaceGlyphs {
  std::weak_ptr<FontFace> face;
  std::unordered_map<uint64_t, std::optional<GlyphRaster>> glyphs;
};

std::map<const FontFace*, FaceGlyphs>& GlyphCache() {
  static auto* cache = new std::map<const FontFace*, FaceGlyphs>();
  return *cache;
}

const bool kResetRegistered = [] {
  AddResetStep([] { GlyphCache().clear(); });
  return true;
}();

constexpr size_t kMaxGlyphsPerFace = 8192;

const GlyphRaster* CachedRaster(const Font& font, char32_t cp, int size) {
  const std::shared_ptr<FontFace>& face = font.Face();
  if (!face) return nullptr;
  FaceGlyphs& entry = GlyphCache()[face.get()];
  // Another face at a freed one's address starts afresh.
  if (entry.face.lock() != face) entry = FaceGlyphs{face, {}};
  if (entry.glyphs.size() >= kMaxGlyphsPerFace) entry.glyphs.clear();
  const uint64_t key = (static_cast<uint64_t>(size) << 32) | cp;
  auto it = entry.glyphs.find(key);
  if (it == entry.glyphs.end()) it = entry.glyphs.emplace(key, font.RasterizeCharacter(cp, size)).first;
  return it->second ? &*it->second : nullptr;
}

// ---- mapping and quads ----
struct Placement {
  const UIRect* rect;
  const Camera* camera;
  Vector2 ToTarget(float x, float y) const {
    const Vector3 world = rect->TransformPoint({x, y, 0});
    if (!camera) return {world.x, world.y};
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // The local rectangle r as a quad in the target.
  Quad QuadOf(const Rect& r) const {
    return {ToTarget(r.XMin(), r.YMin()), ToTarget(r.XMax(), r.YMin()), ToTarget(r.XMin(), r.YMax())};
  }
};

// What a graphic shows: its colour times its selectable tint.
Color Shown(const Graphic& g) {
  return {g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a};
}

struct PaintTarget {
  const PixelSurface& target;
  PixelBounds clip;
};

void PaintTexels(const PaintTarget& c, const Quad& quad, Texels texels, Rect src, Color32 tint) {
  if (!texels) return FillQuadSolid(c.target, c.clip, quad, tint);
  FillQuad(c.target, c.clip, quad, [&](float u, float v) {
    return Tinted(SampleNearest(texels.pixels, texels.width, texels.height, src.x, src.y, src.width, src.height, u, v),
                  tint);
  });
}

// Whether a mesh effect on the graphic's object changes what it shows: then
// the rebuilt mesh is painted triangle by triangle instead of the graphic's
// own fields.
bool HasMeshModifier(const Graphic& g) {
  const SceneObject* o = g.GetSceneObject();
  for (int i = 0, n = o->ComponentCount(); i < n; ++i)
    if (dynamic_cast<const IMeshModifier*>(o->ComponentAt(i))) return true;
  return false;
}

Color32 Weighted(Color32 a, Color32 b, Color32 c, float wa, float wb, float wc) {
  auto ch = [&](uint8_t x, uint8_t y, uint8_t z) {
    return static_cast<uint8_t>(std::clamp(std::lround(x * wa + y * wb + z * wc), 0L, 255L));
  };
  return {ch(a.r, b.r, c.r), ch(a.g, b.g, c.g), ch(a.b, b.b, c.b), ch(a.a, b.a, c.a)};
}

// Paints every triangle of `mesh` in vertex colours times `tint`; sample(u,
// v, centre) gives the source texel at the interpolated uv0 (centre: the
// triangle's centroid in local space, for sources that depend on where it is).
template <class Sample>
void PaintMesh(const MeshBuilder& mesh, const Placement& at, const PaintTarget& c, Color32 tint, Sample&& sample) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const MeshVertex& a = v[idx[t]];
    const MeshVertex& b = v[idx[t + 1]];
    const MeshVertex& d = v[idx[t + 2]];
    const Vector2 centre{(a.position.x + b.position.x + d.position.x) / 3, (a.position.y + b.position.y + d.position.y) / 3};
    FillTriangle(c.target, c.clip, at.ToTarget(a.position.x, a.position.y), at.ToTarget(b.position.x, b.position.y),
                 at.ToTarget(d.position.x, d.position.y), [&](float wa, float wb, float wc) {
                   const float u = a.uv0.x * wa + b.uv0.x * wb + d.uv0.x * wc;
                   const float w = a.uv0.y * wa + b.uv0.y * wb + d.uv0.y * wc;
                   return Tinted(Tinted(sample(u, w, centre), Weighted(a.color, b.color, d.color, wa, wb, wc)), tint);
                 });
  }
}

// An image whose mesh an effect changed: the mesh's colours (which carry
// the image's colour) times the sprite's picture at uv0 and the tint.
void PaintImageMesh(const Image& image, const Placement& at, const PaintTarget& c) {
  Texels texels;
  Rect src;
  if (image.sprite) {
    if (Texture2D* t = image.sprite->GetTexture()) {
      texels = TexelsOf(t);
      src = image.sprite->TextureRect();
    }
  }
  PaintMesh(image.Mesh(), at, c, PaintColor(image.tint), [&](float u, float v, Vector2) {
    if (!texels) return Color32(255, 255, 255, 255);
    return SampleNearest(texels.pixels, texels.width, texels.height, src.x, src.y, src.width, src.height,
                         std::clamp(u, 0.0f, 0.999f), std::clamp(v, 0.0f, 0.999f));
  });
}

void PaintImage(const Image& image, const Placement& at, const PaintTarget& c) {
  if (HasMeshModifier(image)) return PaintImageMesh(image, at, c);
  Quad quad = at.QuadOf(at.rect->GetRect());
  if (image.type == ImageType::Filled) {
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    const bool fromFar = image.fillOrigin == 1;
    float& low = image.fillMethod == FillMethod::Vertical ? quad.vMin : quad.uMin;
    float& high = image.fillMethod == FillMethod::Vertical ? quad.vMax : quad.uMax;
    if (fromFar) low = 1 - fill;
    else high = fill;
  }
  Texels texels;
  Rect src;
  if (image.sprite) {
    if (Texture2D* t = image.sprite->GetTexture()) {
      texels = TexelsOf(t);
      src = image.sprite->TextureRect();
    }
  }
  PaintTexels(c, quad, texels, src, PaintColor(Shown(image)));
}

void PaintRawImage(const RawImage& image, const Placement& at, const PaintTarget& c) {
  Texels texels = TexelsOf(image.texture.Get());
  const Rect uv = image.uvRect;
  const Rect src{uv.x * texels.width, uv.y * texels.height, uv.width * texels.width, uv.height * texels.height};
  PaintTexels(c, at.QuadOf(at.rect->GetRect()), texels, src, PaintColor(Shown(image)));
}

// Per-vertex colour across a glyph's quad (u along the bottom edge, v up).
Color32 Mix(Color32 a, Color32 b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// A text whose mesh an effect cut into other triangles (a gradient's
// bands): each triangle shows the glyph whose box holds its centre, at the
// triangle's interpolated uv0 over that glyph.
void PaintTextMesh(const Text& text, const Font& font, Color32 tint, const Placement& at, const PaintTarget& c) {
  const TextLayout& layout = text.Layout();
  PaintMesh(text.Mesh(), at, c, tint, [&](float u, float v, Vector2 centre) {
    for (const GlyphQuad& g : layout.quads) {
      if (g.ZeroArea() || centre.x < g.left || centre.x > g.right || centre.y < g.bottom || centre.y > g.top) continue;
      const GlyphRaster* raster = CachedRaster(font, g.codepoint, std::clamp(g.size, 1, kMaxFontSize));
      if (!raster || raster->width == 0 || raster->height == 0) break;
      const int x = std::clamp(static_cast<int>(u * raster->width), 0, raster->width - 1);
      const int y = std::clamp(static_cast<int>(v * raster->height), 0, raster->height - 1);
      return Color32(255, 255, 255, raster->At(x, y));
    }
    return Color32(0, 0, 0, 0);
  });
}

// A text paints its last rebuild: the generator's glyph quads (one per unit
// of the shown text) where the rebuilt mesh still has one quad per glyph, so
// mesh effects that move or recolour glyphs show; otherwise the layout's own
// boxes and colours.
void PaintText(const Text& text, const Placement& at, const PaintTarget& c) {
  const TextLayout& layout = text.Layout();
  if (layout.quads.empty()) return;
  const Font& font = text.font ? *text.font : *Font::Default();
  const Color32 tint = PaintColor(text.tint);
  if (tint.a == 0) return;
  const std::vector<MeshVertex>& mesh = text.Mesh().Vertices();
  const bool fromMesh = mesh.size() == layout.quads.size() * 4;
  if (!fromMesh && !mesh.empty() && HasMeshModifier(text)) return PaintTextMesh(text, font, tint, at, c);
  for (size_t q = 0; q < layout.quads.size(); ++q) {
    const GlyphQuad& g = layout.quads[q];
    if (g.ZeroArea()) continue;
    const GlyphRaster* raster = CachedRaster(font, g.codepoint, std::clamp(g.size, 1, kMaxFontSize));
    if (!raster || raster->width == 0 || raster->height == 0) continue;
    MeshVertex corner[4];  // top-left, top-right, bottom-right, bottom-left
    for (int k = 0; k < 4; ++k) corner[k] = fromMesh ? mesh[q * 4 + k] : g.Corner(k);
    const Quad quad{at.ToTarget(corner[3].position.x, corner[3].position.y),
                    at.ToTarget(corner[2].position.x, corner[2].position.y),
                    at.ToTarget(corner[0].position.x, corner[0].position.y)};
    FillQuad(c.target, c.clip, quad, [&](float u, float v) {
      const int x = std::min(static_cast<int>(u * raster->width), raster->width - 1);
      const int y = std::min(static_cast<int>(v * raster->height), raster->height - 1);
      const Color32 shade =
          Tinted(Mix(Mix(corner[3].color, corner[2].color, u), Mix(corner[0].color, corner[1].color, u), v), tint);
      return Color32{shade.r, shade.g, shade.b, MulByte(raster->At(x, y), shade.a)};
    });
  }
}

void PaintGraphic(const Graphic& g, const Placement& at, const PaintTarget& c) {
  if (const auto* image = dynamic_cast<const Image*>(&g)) return PaintImage(*image, at, c);
  if (const auto* raw = dynamic_cast<const RawImage*>(&g)) return PaintRawImage(*raw, at, c);
  if (const auto* text = dynamic_cast<const Text*>(&g)) return PaintText(*text, at, c);
}

void PaintTree(const SceneObject& object, const Camera* camera, const PaintTarget& c) {
  if (!object.ActiveInHierarchy()) return;
  if (const UIRect* rect = UIRect::Of(&object)) {
    const Placement at{rect, camera};
    for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
      const auto* g = dynamic_cast<const Graphic*>(object.ComponentAt(i));
      if (g && g->IsActiveAndEnabled()) PaintGraphic(*g, at, c);
    }
  }
  for (int i = 0, n = object.ChildCount(); i < n; ++i) {
    if (const SceneObject* child = object.Child(i)) PaintTree(*child, camera, c);
  }
}

}  // namespace

void PaintCanvas(Canvas& canvas, const PixelSurface& target, PixelBounds clip, const Camera* camera) {
  if (!target) return;
  PaintTree(*canvas.GetSceneObject(), camera, PaintTarget{target, clip});
}


size_t CachedGlyphCount() {
  size_t n = 0;
  for (const auto& [face, entry] : GlyphCache()) n += entry.glyphs.size();
  return n;
}

}  // namespace engine
