/*
 * Implements textures as two pixel arrays: a working one that reads and writes use, and an applied
 * one that painters see. Edits set a dirty flag and Apply() copies the working array over, clears
 * the flag and counts the call. PNG loading decodes first, fills the working array and applies it
 * at once, while encoding takes the working array, unapplied edits included. Creation and
 * destruction go through the loose-object functions.
 */
#include "platform/engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/engine/loose_objects.h"
#include "platform/engine/render/png_codec.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/screen.h"

namespace engine {
namespace {

void CheckSide(int side, const char* what) {
  if (side < 1 || side > kMaxImageSide)
    throw std::invalid_argument(std::string("texture ") + what + " " + std::to_string(side) + " is outside 1.." +
                                std::to_string(kMaxImageSide));
}

// Float colour to byte: clamp, scale, nearest with halves to even.
uint8_t ToByte(float v) {
  // NaN is mapped to 0 first, because std::clamp would pass it through and converting NaN to an
  // integer is undefined.
  const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  // With the default rounding mode 0.5 gives 127.5 and becomes 128, the even neighbour.
  return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}

std::vector<Color32> PixelsOf(const RgbaImage& image) {
  std::vector<Color32> out(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    out[i] = Color32(p[0], p[1], p[2], p[3]);
  }
  return out;
}

}  // namespace

void Texture::DestroyNow() {
  MarkDestroyed();
  detail::ReleaseLoose(this);
}

// applied_ copies pixels_, which works because pixels_ is declared first in the class and so is
// initialised first; swapping the declarations would copy an unconstructed vector.
Texture2D::Texture2D(std::string name, int width, int height)
    : Texture(std::move(name), width, height),
      pixels_(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0)),
      applied_(pixels_) {}

Texture2D* Texture2D::Create(int width, int height, std::string name) {
  CheckSide(width, "width");
  CheckSide(height, "height");
  return detail::MakeLoose<Texture2D>(std::move(name), width, height);
}

Texture2D* Texture2D::FromPng(std::span<const uint8_t> png, std::string name, std::string* error) {
  auto image = DecodePng(png, error);
  if (!image) return nullptr;
  Texture2D* texture = detail::MakeLoose<Texture2D>(std::move(name), image->width, image->height);
  texture->pixels_ = PixelsOf(*image);
  // The decoded picture shows at once, so such a texture starts with an ApplyCount() of 1, where
  // one from Create() starts at 0.
  texture->Apply();
  return texture;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, Width() - 1);
  y = std::clamp(y, 0, Height() - 1);
  return pixels_[IndexOf(x, y)];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  pixels_[IndexOf(x, y)] = color;
  dirty_ = true;
}

void Texture2D::SetPixel(int x, int y, Color c) {
  SetPixel32(x, y, Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
}

std::vector<Color32> Texture2D::GetPixels32() const { return pixels_; }

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument("SetPixels32 got " + std::to_string(pixels.size()) + " pixels for a " +
                                std::to_string(Width()) + " x " + std::to_string(Height()) + " texture");
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  dirty_ = true;
}

void Texture2D::Fill(Color32 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  dirty_ = true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, RenderTexture* from) {
  const PixelSurface surface = from ? from->Surface() : Screen::Surface();
  if (!surface) return;
  // Position and size are floored separately: x = -0.5 starts at column -1, and a width of 2.9
  // copies 2 columns.
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(std::floor(source.width));
  const int h = static_cast<int>(std::floor(source.height));
  for (int y = 0; y < h; ++y) {
    const int fy = sy + y, ty = destY + y;
    if (fy < 0 || fy >= surface.height || ty < 0 || ty >= Height()) continue;
    for (int x = 0; x < w; ++x) {
      const int fx = sx + x, tx = destX + x;
      // Clips against source and target pixel by pixel, keeping the offset between them. Reading x
      // = -1, width 3 to destX 0 skips column -1 and puts columns 0 and 1 at 1 and 2.
      if (fx < 0 || fx >= surface.width || tx < 0 || tx >= Width()) continue;
      pixels_[IndexOf(tx, ty)] = surface.At(fx, fy);
    }
  }
  dirty_ = true;
}

void Texture2D::Apply() {
  applied_ = pixels_;
  dirty_ = false;
  ++applyCount_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> png, std::string* error) {
  auto image = DecodePng(png, error);
  if (!image) return false;
  // Size and pixels have to change together, since IndexOf() computes offsets from Width(). Both
  // wait until decoding has succeeded, which keeps the old picture on failure.
  SetSize(image->width, image->height);
  pixels_ = PixelsOf(*image);
  Apply();
  return true;
}

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  RgbaImage image{Width(), Height(), std::vector<uint8_t>(pixels_.size() * 4)};
  std::memcpy(image.rgba.data(), pixels_.data(), image.rgba.size());
  return EncodePng(image, nullptr);
}

void Texture2D::DestroyNow() {
  // Pixels are dropped before the base step lets go of the object; Width() and Height() keep their
  // values.
  pixels_ = {};
  applied_ = {};
  Texture::DestroyNow();
}

}  // namespace engine
