/*
 * Checks how a camera converts points between world, viewport and screen space, how it builds
 * rays, and how the main camera is chosen. A fixture helper builds the cameras, and tests that
 * depend on pixel positions set the screen size first. Screen points hold pixels in x and y and
 * the distance in front of the camera in z, so one triple is enough to get back to the world
 * point.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineTest {
 protected:
  // `sizeOrFov` is half the visible height in world units for an orthographic camera, and the
  // vertical field of view in degrees for a perspective one. The visible width follows from the
  // aspect.
  Camera* MakeCamera(Vector3 position, bool orthographic, float sizeOrFov) {
    SceneObject* o = SceneObject::Create("camera");
    o->Transform()->SetPosition(position);
    auto* c = o->Add<Camera>();
    c->orthographic = orthographic;
    if (orthographic) {
      c->orthographicSize = sizeOrFov;
    } else {
      c->fieldOfView = sizeOrFov;
    }
    return c;
  }
};

TEST_F(CameraTest, ProjectsWorldPointsOntoTheScreen) {
  // Each case is checked in both directions. For "perspective halfway" the depth is 20, so a 90
  // degree view spans 20 up and 40 sideways; x = 10 gives 0.5 + 10/80 = 0.625, or pixel 625, and y
  // = -5 gives 0.375, or pixel 187.5.
  struct Case {
    const char* name;
    bool orthographic;
    float sizeOrFov;
    Vector3 world;
    Vector3 screen;
  };
  // Screen 1000 x 500; cameras at (0, 0, -10) looking along +z.
  const Case cases[] = {
      {"ortho centre", true, 5, {0, 0, 0}, {500, 250, 10}},
      {"ortho upper-right", true, 5, {10, 5, 0}, {1000, 500, 10}},
      {"ortho depth does not shrink", true, 5, {5, -2.5f, 30}, {750, 125, 40}},
      {"perspective centre", false, 90, {0, 0, 10}, {500, 250, 20}},
      {"perspective edge", false, 90, {40, 20, 10}, {1000, 500, 20}},
      {"perspective halfway", false, 90, {10, -5, 10}, {625, 187.5f, 20}},
  };
  Screen::SetSize(1000, 500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera({0, 0, -10}, c.orthographic, c.sizeOrFov);
    EXPECT_TRUE(Approximately(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f));
    EXPECT_TRUE(Approximately(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f));
    const Vector3 v = cam->WorldToViewportPoint(c.world);
    EXPECT_TRUE(Approximately(v, {c.screen.x / 1000, c.screen.y / 500, c.screen.z}, 1e-4f));
    EXPECT_TRUE(Approximately(cam->ViewportToWorldPoint(v), c.world, 1e-3f));
    DestroyImmediate(cam->GetSceneObject());
  }
}

TEST_F(CameraTest, DepthZeroOfAPerspectiveCameraIsItsPosition) {
  Camera* cam = MakeCamera({1, 2, 3}, false, 60);
  // At depth zero the view has no extent, so an off-centre pixel must still give the camera's
  // position.
  EXPECT_TRUE(Approximately(cam->ScreenToWorldPoint({17, 400, 0}), {1, 2, 3}));
}

TEST_F(CameraTest, FollowsItsTransformAndViewport) {
  Screen::SetSize(800, 400);
  Camera* cam = MakeCamera({0, 0, 0}, true, 2);
  cam->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along +x, right is -z
  EXPECT_TRUE(Approximately(cam->WorldToScreenPoint({10, 0, 0}), {400, 200, 10}, 1e-3f));
  // Size 2 on 400 pixels of height is 100 pixels per unit: 2 units to the right and 1 up from
  // (400, 200) is (600, 300).
  EXPECT_TRUE(Approximately(cam->WorldToScreenPoint({10, 1, -2}), {600, 300, 10}, 1e-3f));

  cam->GetTransform()->SetEulerAngles({0, 0, 0});
  cam->rect = {0.5f, 0, 0.5f, 1};  // right half: 400 x 400, aspect 1
  EXPECT_FLOAT_EQ(cam->Aspect(), 1);
  EXPECT_TRUE(Approximately(cam->WorldToScreenPoint({0, 0, 5}), {600, 200, 5}));
  // The half viewport spans pixels 400 to 800, so its centre is x = 600, and at aspect 1 the
  // visible half width is 2, which puts (2, 2) in the corner.
  EXPECT_TRUE(Approximately(cam->WorldToScreenPoint({2, 2, 5}), {800, 400, 5}));
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlane) {
  Screen::SetSize(1000, 500);
  Camera* persp = MakeCamera({0, 0, -10}, false, 90);
  persp->nearClipPlane = 1;
  Ray centre = persp->ScreenPointToRay({500, 250, 0});
  EXPECT_TRUE(Approximately(centre.origin, {0, 0, -9}));
  EXPECT_TRUE(Approximately(centre.direction, {0, 0, 1}));
  Ray edge = persp->ScreenPointToRay({1000, 250, 0});
  // At 45 degrees and aspect 2 the right edge lies 2 units sideways for each unit forward.
  EXPECT_TRUE(Approximately(edge.direction, Vector3(2, 0, 1).Normalized()));

  Camera* ortho = MakeCamera({0, 0, -10}, true, 5);
  Ray side = ortho->ScreenPointToRay({1000, 500, 0});
  // The near plane is not set here, so -9.7 relies on a default distance of 0.3.
  EXPECT_TRUE(Approximately(side.origin, {10, 5, -9.7f}));
  EXPECT_TRUE(Approximately(side.direction, {0, 0, 1}));
}

TEST_F(CameraTest, MainCameraIsTheFirstTaggedByDepth) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* plain = MakeCamera({}, true, 1);
  Camera* late = MakeCamera({}, true, 1);
  late->depth = 5;
  late->GetSceneObject()->SetTag("MainCamera");
  Camera* early = MakeCamera({}, true, 1);
  early->depth = -1;
  early->GetSceneObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), early);
  // The list is sorted by depth, not by creation; the untagged camera is in it but can't become
  // the main one.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{early, plain, late}));
  early->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), late);
  DestroyImmediate(late->GetSceneObject());
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
