/*
 * Manages a render texture's pixel storage, which comes and goes separately from the object. The
 * static Create validates and builds the object without pixels; the member Create, also reached
 * through Surface, fills them in when absent. Release drops them, and a later use starts again
 * from transparent black.
 */
#include "platform/engine/render/render_texture.h"

#include <stdexcept>

#include "platform/engine/loose_objects.h"
#include "platform/engine/render/png_codec.h"

namespace engine {

RenderTexture::RenderTexture(std::string name, int width, int height, int depth, RenderTextureFormat format)
    : Texture(std::move(name), width, height), depth_(depth), format_(format) {}

RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format, std::string name) {
  for (int side : {width, height}) {
    if (side < 1 || side > kMaxImageSide)
      throw std::invalid_argument("render texture side " + std::to_string(side) + " is outside 1.." +
                                  std::to_string(kMaxImageSide));
  }
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
    throw std::invalid_argument("render texture depth " + std::to_string(depth) + " is not 0, 16, 24 or 32");
  // An enum can hold any integer cast to it, so the range is checked explicitly.
  if (static_cast<int>(format) < 0 || static_cast<int>(format) > static_cast<int>(RenderTextureFormat::Depth))
    throw std::invalid_argument("unknown render texture format " + std::to_string(static_cast<int>(format)));
  return detail::MakeLoose<RenderTexture>(std::move(name), width, height, depth, format);
}

bool RenderTexture::Create() {
  if (IsDestroyed()) return false;
  // Repeated calls keep the existing pixels and count; only a call without storage clears and
  // counts.
  if (!created_) {
    created_ = true;
    ++createCount_;
    pixels_.assign(static_cast<size_t>(Width()) * Height(), Color32(0, 0, 0, 0));
  }
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  pixels_ = {};
}

PixelSurface RenderTexture::Surface() {
  if (!Create()) return {};
  // The surface borrows the vector's memory, so it must not be used after Release or destruction.
  return {Width(), Height(), pixels_.data()};
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
  // Being const, this never makes storage, unlike Surface.
  if (!created_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return Color32(0, 0, 0, 0);
  return pixels_[static_cast<size_t>(y) * Width() + x];
}

void RenderTexture::DestroyNow() {
  Release();
  Texture::DestroyNow();
}

}  // namespace engine
