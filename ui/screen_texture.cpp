#include "ui/screen_texture.h"

#include "platform/engine/render/screen.h"
#include "platform/engine/ui/graphic.h"

namespace Utils {

void ScreenTexture::OnFirstFrame() {
  auto* texture = engine::RenderTexture::Create(engine::Screen::Width(), engine::Screen::Height(), kDepthBits,
                                                engine::RenderTextureFormat::ARGBHalf);
  texture_ = texture;
  if (engine::Camera* camera = targetCamera.Get()) camera->SetTargetTexture(texture);
  if (auto* image = Get<engine::RawImage>()) image->texture = texture;
}

// The texture would otherwise outlive the picture it shows: the camera
// stops drawing into it and its storage is given back.
void ScreenTexture::OnDestroy() {
  engine::RenderTexture* texture = texture_.Get();
  if (!texture) return;
  if (engine::Camera* camera = targetCamera.Get(); camera && camera->TargetTexture() == texture) {
    camera->SetTargetTexture(nullptr);
  }
  texture->Release();
  engine::Destroy(texture);
  texture_ = {};
}

}  // namespace Utils
