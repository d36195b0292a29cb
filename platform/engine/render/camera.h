#pragma once
// Cameras: projection between world, viewport and screen points.
//
// A camera looks along its transform's forward (+Z) with +Y up. Viewport
// points are (0,0) at the lower-left and (1,1) at the upper-right of the
// camera's viewport rectangle; screen points are pixels of the screen (see
// Screen), (0,0) at the lower-left. The z of a viewport or screen point is the
// distance in front of the camera, along its forward axis, in world units.
//
// Orthographic: orthographicSize is half the view height in world units; the
// width follows the aspect (pixel width / pixel height of the viewport).
// Perspective: fieldOfView is the vertical angle in degrees. A point at depth
// 0 maps to the camera's own position; a world point on the camera plane maps
// as if it were a tiny distance in front.
//
// Ray through a screen point: starts on the near plane; orthographic rays run
// along forward, perspective rays away from the camera's position.
//
// Target texture: a camera with a render texture as its target draws into it
// instead of the screen; its pixel rectangle is then taken from the
// texture's size (and its storage is made when set).
//
// Painting (painter.h): each frame every listed camera clears its pixel
// rectangle of its target to backgroundColor (with ClearFlags::SolidColor)
// and paints the sprites, then the canvases it renders; Render() does that
// at once.
//
// Registry: every enabled camera on an active object is listed, ordered by
// depth (then by the order they were enabled). Main() is the first listed
// camera whose object is tagged "MainCamera".
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics/ray.h"
#include "platform/engine/render/render_texture.h"

namespace engine {

// What a camera does to its target before it paints.
enum class ClearFlags { SolidColor = 0, Nothing = 1 };

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera() : Component(StepMask::None) {}

  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};  // viewport rectangle in normalised screen units
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0, 0, 0, 1};

  // Paints what the camera sees into its current target, now.
  void Render();

  // Null when the camera draws to the screen (also once the texture is destroyed).
  RenderTexture* TargetTexture() const { return targetTexture_.Get(); }
  void SetTargetTexture(RenderTexture* texture);

  // The viewport rectangle in screen (or target texture) pixels.
  Rect PixelRect() const;
  float Aspect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  static Camera* Main();
  static std::vector<Camera*> AllCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<RenderTexture> targetTexture_;
};

}  // namespace engine
