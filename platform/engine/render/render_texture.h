#pragma once
// A render texture: what a camera draws into instead of the screen. It has a
// size, a depth-buffer precision and a colour format, and its storage is
// made on Create (or on first use as a camera's target) and given back on
// Release; the object itself stays until destroyed. Its storage is 8-bit
// RGBA pixels (row 0 at the bottom), whatever the format says: the painter
// paints into them and ReadPixels reads them back.
#include <string>
#include <vector>

#include "platform/engine/render/pixel_surface.h"
#include "platform/engine/render/texture.h"

namespace engine {

enum class RenderTextureFormat : int {
  Default = 0,   // the platform's usual 32-bit colour
  ARGB32 = 1,    // 8 bits per channel
  ARGBHalf = 2,  // 16-bit float per channel
  Depth = 3,     // a depth buffer only
};

class RenderTexture final : public Texture {
 public:
  // Depth is 0 (none), 16, 24 or 32 bits. Throws std::invalid_argument for a
  // side outside 1..kMaxImageSide or another depth. Kept by the engine until
  // destroyed.
  static RenderTexture* Create(int width, int height, int depth,
                               RenderTextureFormat format = RenderTextureFormat::Default, std::string name = {});

  int Depth() const { return depth_; }
  RenderTextureFormat Format() const { return format_; }

  // Makes the storage; true when it exists afterwards (also when it did).
  bool Create();
  // Gives the storage back; the texture can be created again.
  void Release();
  bool IsCreated() const { return created_; }
  // How many times storage was made (tests: a texture made once is not remade).
  int CreateCount() const { return createCount_; }
  // The storage's pixels (made on demand); an empty surface once destroyed.
  PixelSurface Surface();
  // One pixel of the storage; transparent black outside it or without storage.
  Color32 GetPixel32(int x, int y) const;

  RenderTexture(std::string name, int width, int height, int depth, RenderTextureFormat format);

 protected:
  void DestroyNow() override;

 private:
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  int createCount_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
