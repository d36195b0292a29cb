#pragma once
// Shows a camera's picture on the raw image of its own object: when it first
// runs it makes a render texture of the screen's size (24-bit depth, half-
// float colour), makes it the camera's target and the image's texture. It is
// made once, not resized, and released and destroyed with the component.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/render_texture.h"

namespace Utils {

class ScreenTexture : public engine::Component {
 public:
  static constexpr int kDepthBits = 24;

  ScreenTexture() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::Camera> targetCamera;
  engine::RenderTexture* Texture() const { return texture_.Get(); }

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::RenderTexture> texture_;
};

}  // namespace Utils
