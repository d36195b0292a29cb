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

void PaintImage(const Image& image, const Placement& at, const PaintTarget& c) {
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
  PaintTexels(c, quad, texels, src, PaintColor(image.color));
}

void PaintRawImage(const RawImage& image, const Placement& at, const PaintTarget& c) {
  Texels texels = TexelsOf(image.texture.Get());
  const Rect uv = image.uvRect;
  const Rect src{uv.x * texels.width, uv.y * texels.height, uv.width * texels.width, uv.height * texels.height};
  PaintTexels(c, at.QuadOf(at.rect->GetRect()), texels, src, PaintColor(image.color));
}

void PaintText(const Text& text, const Placement& at, const PaintTarget& c) {
  if (text.text.empty()) return;
  const Font& font = text.font ? *text.font : *Font::Default();
  const int size = std::clamp(text.fontSize < 1 ? font.DefaultSize() : text.fontSize, 1, kMaxFontSize);
  const Color32 tint = PaintColor(text.color);
  if (tint.a == 0) return;
  const auto glyphs =
      LayOutText(text.text, font, size, text.lineSpacing, static_cast<int>(text.alignment), at.rect->GetRect());
  for (const PlacedGlyph& g : glyphs) {
    const GlyphRaster* raster = CachedRaster(font, g.codepoint, size);
    if (!raster || raster->width == 0 || raster->height == 0) continue;
    const float left = g.pen.x + raster->left;
    const float bottom = g.pen.y + raster->top - raster->height;
    const Quad quad = at.QuadOf({left, bottom, static_cast<float>(raster->width), static_cast<float>(raster->height)});
    FillQuad(c.target, c.clip, quad, [&](float u, float v) {
      const int x = std::min(static_cast<int>(u * raster->width), raster->width - 1);
      const int y = std::min(static_cast<int>(v * raster->height), raster->height - 1);
      return Color32{tint.r, tint.g, tint.b, MulByte(raster->At(x, y), tint.a)};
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

std::vector<PlacedGlyph> LayOutText(std::string_view utf8, const Font& font, int size, float lineSpacing,
                                    int alignment, Rect rect) {
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    const size_t end = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const FontMetrics m = font.Metrics(size);
  const float lineHeight = m.lineHeight * (std::isfinite(lineSpacing) ? lineSpacing : 1.0f);
  const float block = m.ascent - m.descent + lineHeight * static_cast<float>(lines.size() - 1);
  const int column = std::clamp(alignment, 0, 8) % 3;  // left, centre, right
  const int row = std::clamp(alignment, 0, 8) / 3;     // upper, middle, lower
  const float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + block / 2 : rect.YMin() + block;
  std::vector<PlacedGlyph> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const float width = font.MeasureWidth(line, size);
    float x = column == 0 ? rect.XMin() : column == 1 ? rect.Center().x - width / 2 : rect.XMax() - width;
    const float baseline = std::round(top - m.ascent - lineHeight * static_cast<float>(i));
    char32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
      const char32_t cp = NextCodepoint(line, &at);
      auto glyph = font.GetCharacterInfo(cp, size);
      if (!glyph) {
        previous = 0;
        continue;
      }
      if (previous) x += font.Kerning(previous, cp, size);
      out.push_back({cp, {std::round(x), baseline}});
      x += glyph->advance;
      previous = cp;
    }
  }
  return out;
}

size_t CachedGlyphCount() {
  size_t n = 0;
  for (const auto& [face, entry] : GlyphCache()) n += entry.glyphs.size();
  return n;
}

}  // namespace engine
