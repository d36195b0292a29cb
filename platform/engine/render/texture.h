#pragma once
// Textures: pictures the engine would upload and draw. Nothing is drawn here;
// what a texture holds can be read and checked.
//
//   Texture          size and name; the base of what a raw image shows
//   ├─ Texture2D     8-bit RGBA pixels, readable and writable; row 0 is the
//   │                bottom row and column 0 the left one
//   └─ RenderTexture a camera's target (render_texture.h): size, depth and
//                    format, no pixels
//
// Textures made at run time belong to the engine until destroyed (see
// loose_objects.h); one a loaded asset holds goes with its asset.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class RenderTexture;

class Texture : public Object {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

 protected:
  Texture(std::string name, int width, int height) : Object(std::move(name)), width_(width), height_(height) {}
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void DestroyNow() override;

 private:
  int width_;
  int height_;
};

class Texture2D final : public Texture {
 public:
  // A texture of the given size, every pixel transparent black, kept by the
  // engine until destroyed. Throws std::invalid_argument for a side outside
  // 1..kMaxImageSide.
  static Texture2D* Create(int width, int height, std::string name = {});
  // A texture decoded from PNG data; null with the reason in *error when the
  // data is not a valid PNG.
  static Texture2D* FromPng(std::span<const uint8_t> png, std::string name, std::string* error);

  // Pixels outside the texture read as the nearest edge pixel.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Writes outside the texture are ignored. Colours are clamped to 0..1 and
  // rounded to the nearest byte, halves to even.
  void SetPixel(int x, int y, Color color);
  void SetPixel32(int x, int y, Color32 color);
  // Row by row from the bottom. SetPixels32 throws std::invalid_argument
  // unless it gets exactly width * height pixels.
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> pixels);
  // Every pixel one colour.
  void Fill(Color32 color);
  // Copies the pixels of `source` (in pixels of the screen, or of `from`
  // when given; (0, 0) at the lower-left) into this texture with their
  // lower-left at (destX, destY). Parts outside either are skipped. Like
  // SetPixels, the copy shows once applied.
  void ReadPixels(Rect source, int destX, int destY, RenderTexture* from = nullptr);

  // Pixel changes become what the texture shows only when applied: the shown
  // copy is what a painter or a capture reads.
  void Apply();
  bool HasUnappliedChanges() const { return dirty_; }
  int ApplyCount() const { return applyCount_; }
  const std::vector<Color32>& AppliedPixels() const { return applied_; }

  // Replaces size and pixels with a PNG's (and applies them). False, with the
  // texture unchanged and the reason in *error, for data that is not a PNG.
  bool LoadImage(std::span<const uint8_t> png, std::string* error = nullptr);
  // The pixels as a PNG file.
  std::vector<uint8_t> EncodeToPNG() const;

  Texture2D(std::string name, int width, int height);

 protected:
  void DestroyNow() override;

 private:
  size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * Width() + x; }

  std::vector<Color32> pixels_;
  std::vector<Color32> applied_;
  bool dirty_ = false;
  int applyCount_ = 0;
};

}  // namespace engine
