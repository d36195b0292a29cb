#pragma once
// What the painter paints into: a block of 8-bit RGBA pixels, row 0 at the
// bottom (as textures keep theirs), and the one drawing primitive it has: a
// textured quad, filled pixel by pixel.
//
// A quad is given by three corners in the surface's pixels: `origin` is where
// (u, v) = (0, 0) lies, `uEnd` where (1, 0) lies and `vEnd` where (0, 1) lies;
// the fourth corner follows. Every pixel whose centre falls inside the quad
// (and inside the clip rectangle) takes the sample at its (u, v), nearest
// sampling, blended "source over": the source's alpha weighs it against what
// is there. Quads may be rotated, sheared or mirrored; the mapping is affine.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

struct PixelSurface {
  int width = 0;
  int height = 0;
  Color32* pixels = nullptr;  // width * height, bottom row first

  explicit operator bool() const { return pixels && width > 0 && height > 0; }
  Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Integer pixel bounds: x in [x0, x1), y in [y0, y1).
struct PixelBounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Quad {
  Vector2 origin;
  Vector2 uEnd;
  Vector2 vEnd;
  // The part of the unit square that is painted (a filled image's cut).
  float uMin = 0, uMax = 1, vMin = 0, vMax = 1;
};

// Byte product, rounded: 255 * 255 gives 255, 0 * anything gives 0.
inline uint8_t MulByte(uint8_t a, uint8_t b) {
  const unsigned p = static_cast<unsigned>(a) * b + 128;
  return static_cast<uint8_t>((p + (p >> 8)) >> 8);
}

inline Color32 Tinted(Color32 s, Color32 tint) {
  return {MulByte(s.r, tint.r), MulByte(s.g, tint.g), MulByte(s.b, tint.b), MulByte(s.a, tint.a)};
}

// "Source over" of straight (not premultiplied) colours.
inline void BlendOver(Color32& d, Color32 s) {
  if (s.a == 255) {
    d = s;
    return;
  }
  if (s.a == 0) return;
  const unsigned sa = s.a;
  const unsigned inv = 255 - sa;
  if (d.a == 255) {
    d.r = static_cast<uint8_t>((s.r * sa + d.r * inv + 127) / 255);
    d.g = static_cast<uint8_t>((s.g * sa + d.g * inv + 127) / 255);
    d.b = static_cast<uint8_t>((s.b * sa + d.b * inv + 127) / 255);
    return;
  }
  const unsigned dw = d.a * inv;             // the destination's weight, scaled by 255
  const unsigned outA = sa * 255 + dw;       // scaled by 255
  if (outA == 0) return;
  auto mix = [&](uint8_t sc, uint8_t dc) {
    return static_cast<uint8_t>((sc * sa * 255 + dc * dw + outA / 2) / outA);
  };
  d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>((outA + 127) / 255)};
}

// The pixels of one row that the quad covers: [begin, end). Quads are
// convex, so a row's covered pixels are one run; its ends are found with the
// exact test and the pixels between are taken as inside.
struct QuadSpan {
  int begin = 0, end = 0;
  float u = 0, v = 0;  // at the pixel `begin`
};

class QuadRows {
 public:
  QuadRows(const PixelSurface& surface, PixelBounds clip, const Quad& quad) : quad_(quad) {
    const Vector2 a = quad.uEnd - quad.origin;
    const Vector2 b = quad.vEnd - quad.origin;
    const float det = a.x * b.y - a.y * b.x;
    if (!surface || !(std::fabs(det) > 1e-12f)) return;
    const Vector2 far = quad.uEnd + b;
    const float minX = std::min({quad.origin.x, quad.uEnd.x, quad.vEnd.x, far.x});
    const float maxX = std::max({quad.origin.x, quad.uEnd.x, quad.vEnd.x, far.x});
    const float minY = std::min({quad.origin.y, quad.uEnd.y, quad.vEnd.y, far.y});
    const float maxY = std::max({quad.origin.y, quad.uEnd.y, quad.vEnd.y, far.y});
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    // Pixels whose centres (x + 0.5) can lie inside.
    x0_ = std::max({clip.x0, 0, static_cast<int>(std::floor(std::max(minX - 0.5f, -1.0f)))});
    x1_ = std::min({clip.x1, surface.width, static_cast<int>(std::ceil(std::min(maxX, 1e8f))) + 1});
    y0_ = std::max({clip.y0, 0, static_cast<int>(std::floor(std::max(minY - 0.5f, -1.0f)))});
    y1_ = std::min({clip.y1, surface.height, static_cast<int>(std::ceil(std::min(maxY, 1e8f))) + 1});
    // (u, v) of a point p: the inverse of [a b].
    du_dx_ = b.y / det, du_dy_ = -b.x / det;
    dv_dx_ = -a.y / det, dv_dy_ = a.x / det;
  }
  int Y0() const { return y0_; }
  int Y1() const { return y1_; }
  float DuDx() const { return du_dx_; }
  float DvDx() const { return dv_dx_; }

  QuadSpan Row(int y) const {
    const float py = y + 0.5f - quad_.origin.y;
    auto inside = [&](int x, float* u, float* v) {
      const float px = x + 0.5f - quad_.origin.x;
      *u = px * du_dx_ + py * du_dy_;
      *v = px * dv_dx_ + py * dv_dy_;
      return *u >= quad_.uMin && *u < quad_.uMax && *v >= quad_.vMin && *v < quad_.vMax;
    };
    QuadSpan span;
    float u = 0, v = 0;
    int first = x0_;
    while (first < x1_ && !inside(first, &u, &v)) ++first;
    if (first == x1_) return span;
    span.u = u, span.v = v;
    int last = x1_ - 1;
    while (last > first && !inside(last, &u, &v)) --last;
    span.begin = first, span.end = last + 1;
    return span;
  }

 private:
  Quad quad_;
  int x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
  float du_dx_ = 0, du_dy_ = 0, dv_dx_ = 0, dv_dy_ = 0;
};

// Fills `quad` on `surface` inside `clip`; sample(u, v) gives the source
// colour at u, v in [0, 1) (already tinted).
template <class Sample>
void FillQuad(const PixelSurface& surface, PixelBounds clip, const Quad& quad, Sample&& sample) {
  const QuadRows rows(surface, clip, quad);
  for (int y = rows.Y0(); y < rows.Y1(); ++y) {
    const QuadSpan span = rows.Row(y);
    float u = span.u, v = span.v;
    Color32* row = &surface.At(0, y);
    for (int x = span.begin; x < span.end; ++x, u += rows.DuDx(), v += rows.DvDx()) BlendOver(row[x], sample(u, v));
  }
}

// Fills the triangle a, b, c (target pixels) inside `clip`: every pixel whose
// centre lies inside (either winding); sample(wa, wb, wc) gives the source
// colour from the centre's barycentric weights.
template <class Sample>
void FillTriangle(const PixelSurface& surface, PixelBounds clip, Vector2 a, Vector2 b, Vector2 c, Sample&& sample) {
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (!surface || !(std::fabs(area) > 1e-12f)) return;
  const int x0 = std::max({clip.x0, 0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x})))});
  const int x1 = std::min({clip.x1, surface.width, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})))});
  const int y0 = std::max({clip.y0, 0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y})))});
  const int y1 = std::min({clip.y1, surface.height, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})))});
  const float inv = 1.0f / area;
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    Color32* row = &surface.At(0, y);
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
      const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
      const float wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      BlendOver(row[x], sample(wa, wb, wc));
    }
  }
}

// Fills `quad` with one colour (an image without a picture).
inline void FillQuadSolid(const PixelSurface& surface, PixelBounds clip, const Quad& quad, Color32 color) {
  if (color.a == 0) return;
  const QuadRows rows(surface, clip, quad);
  for (int y = rows.Y0(); y < rows.Y1(); ++y) {
    const QuadSpan span = rows.Row(y);
    Color32* row = &surface.At(0, y);
    if (color.a == 255) {
      std::fill(row + span.begin, row + span.end, color);
    } else {
      for (int x = span.begin; x < span.end; ++x) BlendOver(row[x], color);
    }
  }
}

// Nearest sample of a texel block (row 0 at the bottom) at (u, v) of the
// sub-rectangle [rx, rx + rw) x [ry, ry + rh) of it.
inline Color32 SampleNearest(const Color32* texels, int width, int height, float rx, float ry, float rw, float rh,
                             float u, float v) {
  int x = static_cast<int>(std::floor(rx + u * rw));
  int y = static_cast<int>(std::floor(ry + v * rh));
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return texels[static_cast<size_t>(y) * width + x];
}

}  // namespace engine
