// QuorvObjectExtends_Ex: colour setters and camera conversions.
#include <functional>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_object_extends_ex.h"

namespace {

using engine::SceneObject;
using Ex = QuorvObjectExtends_Ex;

class ExDisplayTest : public engine::testing::EngineTest {};

TEST_F(ExDisplayTest, ColoursAreTakenAsGivenAndMissingTargetsIgnored) {
  auto* text = SceneObject::Create<engine::UIRect>("t")->Add<engine::Text>();
  Ex::SetTextColor(text, 0.5f, 1, 0, 0.25f);
  EXPECT_EQ(text->color, engine::Color(0.5f, 1, 0, 0.25f));
  auto* image = SceneObject::Create<engine::UIRect>("i")->Add<engine::Image>();
  // Destroying the scene object takes the image with it, so the handle is not null but its target
  // is gone.
  engine::DestroyImmediate(image->GetSceneObject());
  EXPECT_NO_THROW(Ex::SetImageColor(image, 1, 1, 1, 1));
  EXPECT_NO_THROW(Ex::SetTextColor(nullptr, 1, 1, 1, 1));
}

// The missing-target sweep for the colour setters: a null or destroyed text or
// image is left as it was (a destroyed one keeps its memory until the frame
// ends, so a test for null alone would write into it).
TEST_F(ExDisplayTest, ColourSettersLeaveMissingTargetsUnchanged) {
  // Each channel differs from the 1 that the calls below pass, so a write to any single channel
  // would show.
  const engine::Color before(0.1f, 0.2f, 0.3f, 0.4f);
  auto* text = SceneObject::Create<engine::UIRect>("t")->Add<engine::Text>();
  auto* image = SceneObject::Create<engine::UIRect>("i")->Add<engine::Image>();
  text->color = before;
  image->color = before;
  // The text goes missing through its scene object and the image as a component on its own, so
  // both ways of losing a target are covered.
  engine::DestroyImmediate(text->GetSceneObject());
  engine::DestroyImmediate(image);
  // The calls are stored rather than made at once, so that each runs under its own label and its
  // own no-throw check.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"SetTextColor destroyed", [&] { Ex::SetTextColor(text, 1, 1, 1, 1); }},
      {"SetImageColor destroyed", [&] { Ex::SetImageColor(image, 1, 1, 1, 1); }},
      {"SetTextColor null", [] { Ex::SetTextColor(nullptr, 1, 1, 1, 1); }},
      {"SetImageColor null", [] { Ex::SetImageColor(nullptr, 1, 1, 1, 1); }},
  };
  for (const auto& [label, call] : calls) {
    SCOPED_TRACE(label);
    EXPECT_NO_THROW(call());
  }
  // These reads rely on destroyed components keeping their memory for the rest of the frame, so no
  // frame may be advanced before them.
  EXPECT_EQ(text->color, before);
  EXPECT_EQ(image->color, before);
  EXPECT_TRUE(log().Entries().empty()) << "missing targets are not logged";
}

TEST_F(ExDisplayTest, CameraConversionsRoundTripAndRequireACamera) {
  // The numbers below rest on this size: a half height of 3 spreads six units over 600 pixels, or
  // 100 pixels per unit.
  engine::Screen::SetSize(800, 600);
  auto* camera = SceneObject::Create("cam")->Add<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 3;
  float sx, sy, x, y, z;
  Ex::WorldPosToScreenPos(camera, 0, 0, 5, sx, sy);
  EXPECT_FLOAT_EQ(sx, 400);
  EXPECT_FLOAT_EQ(sy, 300);
  // The corner is 400 and 300 pixels from the centre, which at 100 pixels per unit is (4, 3).
  Ex::ScreenPosToWorldPos(camera, 800, 600, x, y, z);
  EXPECT_NEAR(x, 4, 1e-4);
  EXPECT_NEAR(y, 3, 1e-4);
  EXPECT_THROW(Ex::WorldPosToScreenPos(nullptr, 0, 0, 0, sx, sy), engine::DestroyedObjectError);

  camera->orthographic = false;  // perspective: depth 0 is the camera's own position
  camera->GetTransform()->SetPosition({1, 2, 3});
  // All perspective rays start at the camera, so at depth 0 the pixel (10, 20) has no influence
  // and any other would give the same point.
  Ex::ScreenPosToWorldPos(camera, 10, 20, x, y, z);
  EXPECT_NEAR(x, 1, 1e-4);
  EXPECT_NEAR(y, 2, 1e-4);
  EXPECT_NEAR(z, 3, 1e-4);
}

}  // namespace
