// QuorvExtention: picking by 3D ray, points into UI rectangles through a UI
// camera, and barrier sampling on the 2D physics layer.
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_extention.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;
using Q = QuorvExtention;

// This is an absolute tolerance for coordinates that have been through camera or sampling
// arithmetic. Results that must be exact, such as zeros after a failed conversion, are compared
// with EXPECT_EQ instead.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// The camera sits at z = -10, so objects at z = 0 or z = 5 lie in front of it. The size is half
// the visible height: on a 600 pixel high screen, 5 gives 600 / 10 = 60 pixels per unit, and 300
// gives one.
Camera* OrthoCamera(const char* name, float size) {
  SceneObject* object = SceneObject::Create(name);
  object->Transform()->SetPosition({0, 0, -10});
  auto* camera = object->Add<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = size;
  return camera;
}

class PickingTest : public engine::testing::EngineTest {
 protected:
  // The expected numbers below depend on this size: the screen centre is (400, 300), and the
  // pixels per unit follow from the height of 600.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(800, 600);
  }
};

// ---- 3D picking ----

TEST_F(PickingTest, RaycastHonoursLayerMaskAndDistance) {
  // A default box collider is one unit deep around its object, so a box at z = 5 is first hit at z
  // = 4.5.
  auto box = [](const char* name, float z, int layer) {
    SceneObject* object = SceneObject::Create(name);
    object->Transform()->SetPosition({0, 0, z});
    object->SetLayer(layer);
    object->Add<engine::BoxCollider>();
  };
  box("near", 5, 8);
  box("far", 10, 9);
  // This object has no collider, so no ray can return it. If it is still in obj after a cast, the
  // out was not written.
  SceneObject* stale = SceneObject::Create("stale");
  struct Case {
    const char* what;
    int32_t mask;
    float distance;
    const char* hit;  // null: a miss
    float z;
  };
  // The "too short" ray of length 4 ends before the near face at 4.5. In the rows without a hit, z
  // is 0 because a miss must clear the position too.
  const Case cases[] = {
      {"near layer", 1 << 8, 100, "near", 4.5f},
      {"far layer only", 1 << 9, 100, "far", 9.5f},
      {"both layers: the nearer", (1 << 8) | (1 << 9), 100, "near", 4.5f},
      {"every layer", -1, 100, "near", 4.5f},
      {"no layer", 0, 100, nullptr, 0},
      {"too short", 1 << 8, 4, nullptr, 0},
  };
  for (const Case& c : cases) {
    float x = 9, y = 9, z = 9;
    // The flag starts as the opposite of the expected answer and the coordinates start at 9, so an
    // out that is left untouched fails in hit and miss rows alike.
    bool isHit = !c.hit;
    SceneObject* obj = stale;  // must be reset on a miss
    Q::Raycast(engine::Ray({0, 0, 0}, {0, 0, 1}), c.mask, c.distance, x, y, z, isHit, obj);
    EXPECT_EQ(isHit, c.hit != nullptr) << c.what;
    EXPECT_EQ(Vector3(x, y, z), Vector3(0, 0, c.z)) << c.what;
    if (c.hit) {
      // An assertion that stops the test is needed here, because the next line dereferences obj.
      ASSERT_NE(obj, nullptr) << c.what;
      EXPECT_EQ(obj->Name(), c.hit) << c.what;
    } else {
      EXPECT_EQ(obj, nullptr) << c.what;
    }
  }
}

TEST_F(PickingTest, ScreenPointPicksThroughTheCamera) {
  SceneObject* target = SceneObject::Create("target");
  target->Transform()->SetPosition({1, 0, 5});
  target->Add<engine::BoxCollider>();
  Camera* camera = OrthoCamera("scene camera", 5);  // 60 pixels per unit
  float x, y, z;
  bool isHit;
  SceneObject* obj;
  // Pixel 460 is 60 to the right of the centre, which is one unit, so the ray runs along x = 1, y
  // = 0 and meets the box face at z = 4.5.
  Q::GetWorldPosByScenePos(camera, 460, 300, -1, 100, x, y, z, isHit, obj);
  EXPECT_TRUE(isHit);
  EXPECT_EQ(obj, target);
  EXPECT_NEAR(x, 1, kTolerance);
  EXPECT_NEAR(z, 4.5f, kTolerance);
  // The screen centre maps to x = 0, while the box covers 0.5 to 1.5, so this ray passes beside
  // it.
  Q::GetWorldPosByScenePos(camera, 400, 300, -1, 100, x, y, z, isHit, obj);
  EXPECT_FALSE(isHit);
  EXPECT_EQ(obj, nullptr);
  // A null camera is an error and is not reported as a miss.
  EXPECT_THROW(Q::GetWorldPosByScenePos(nullptr, 0, 0, -1, 1, x, y, z, isHit, obj), engine::DestroyedObjectError);
}

// ---- UI rectangles ----

class RectPointTest : public PickingTest {
 protected:
  // The base SetUp runs first because it fixes the screen size on which both camera scales rest.
  void SetUp() override {
    PickingTest::SetUp();
    uiCamera_ = OrthoCamera("ui camera", 300);  // one unit per pixel, the screen centre at the origin
    sceneCamera_ = OrthoCamera("scene camera", 5);  // 60 pixels per unit
    SceneObject* root = SceneObject::Create<UIRect>("canvas");
    auto* canvas = root->Add<engine::Canvas>();
    canvas->renderMode = engine::CanvasMode::Camera;
    canvas->worldCamera = uiCamera_;
    // With the root at the origin the canvas plane is z = 0, ten units in front of the UI camera.
    root->Transform()->SetPosition({0, 0, 0});
    panel_ = UIRect::Of(SceneObject::Create<UIRect>("panel", root));
    panel_->SetSizeDelta({100, 100});
    // The panel's centre is 200 right of and 150 above the canvas centre. Screen (610, 460) is
    // (210, 160) from the screen centre, which is (10, 10) inside the panel.
    panel_->SetAnchoredPosition({200, 150});
  }
  Camera* uiCamera_ = nullptr;
  Camera* sceneCamera_ = nullptr;
  UIRect* panel_ = nullptr;
};

TEST_F(RectPointTest, ScreenAndWorldPointsLandInTheRectangle) {
  float x = -1, y = -1;
  Q::ScreenToRectPos(nullptr, 610, 460, uiCamera_, panel_, x, y);  // the scene camera is not used
  ExpectNear({x, y}, {10, 10}, "screen point through the UI camera");
  // Here the pixels count directly as world units, so only the panel's offset comes off: 610 - 200
  // = 410 and 460 - 150 = 310.
  Q::ScreenToRectPos(nullptr, 610, 460, nullptr, panel_, x, y);
  ExpectNear({x, y}, {410, 310}, "no UI camera: the screen point is the world point");

  // (3.5, 2.5) is screen (610, 450) for the scene camera.
  ExpectNear(Q::WorldToRectPos(sceneCamera_, {3.5f, 2.5f, 7}, uiCamera_, panel_), {10, 0}, "vector form");
  x = y = -1;
  // The depth of 7 does not change the result, since an orthographic camera looking along z puts a
  // point on the same pixel at any depth.
  Q::WorldToRectPos(sceneCamera_, uiCamera_, panel_, 3.5f, 2.5f, 7, x, y);
  ExpectNear({x, y}, {10, 0}, "float form gives the local point");
}

TEST_F(RectPointTest, FailedConversionsGiveTheOrigin) {
  // The view direction now runs along x, parallel to the plane z = 0, so a ray from this camera
  // never meets the canvas.
  uiCamera_->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along the canvas plane
  float x = -1, y = -1;
  Q::ScreenToRectPos(nullptr, 610, 460, uiCamera_, panel_, x, y);
  EXPECT_EQ(Vector2(x, y), Vector2::Zero());
  // The previous call left zeros behind, so the outs are reset to show that this overload writes
  // its own.
  x = y = -1;
  Q::WorldToRectPos(sceneCamera_, uiCamera_, panel_, 3.5f, 2.5f, 0, x, y);
  EXPECT_EQ(Vector2(x, y), Vector2::Zero());
  EXPECT_EQ(Q::WorldToRectPos(sceneCamera_, {3.5f, 2.5f, 0}, uiCamera_, panel_), Vector2::Zero());
}

TEST_F(RectPointTest, MissingHandlesRaiseTheMissingObjectError) {
  float x, y;
  EXPECT_THROW(Q::ScreenToRectPos(nullptr, 0, 0, uiCamera_, nullptr, x, y), engine::DestroyedObjectError);
  // A scene camera is required here, unlike in ScreenToRectPos, which accepts null for it.
  EXPECT_THROW(Q::WorldToRectPos(nullptr, {0, 0, 0}, uiCamera_, panel_), engine::DestroyedObjectError);
  EXPECT_THROW(Q::WorldToRectPos(nullptr, uiCamera_, panel_, 0, 0, 0, x, y), engine::DestroyedObjectError);
  // A null UI camera is a valid argument with its own meaning, so a destroyed one must not be
  // treated as null: it has to raise.
  engine::DestroyImmediate(uiCamera_->GetSceneObject());
  EXPECT_THROW(Q::ScreenToRectPos(nullptr, 0, 0, uiCamera_, panel_, x, y), engine::DestroyedObjectError);
}

// ---- Barriers ----

TEST_F(PickingTest, MovesStopBeforeABarrier) {
  // Layer 8 acts as a barrier only once it carries this name. With no such layer, nothing blocks,
  // as the last test in this file shows.
  engine::LayerNames::Set(8, Q::kBarrierLayer.data());
  // Each wall is one unit wide and four high around its position, so it covers x - 0.5 to x + 0.5
  // and y from -2 to 2.
  auto wall = [](const char* name, float x, int layer) {
    SceneObject* object = SceneObject::Create(name);
    object->Transform()->SetPosition({x, 0, 0});
    object->SetLayer(layer);
    object->Add<engine::BoxCollider2D>()->size = {1, 4};
  };
  wall("barrier", 2, 8);  // its near face at x = 1.5
  wall("plain wall", -2, 0);
  struct Case {
    const char* what;
    Vector2 start, to;
    float sample;
    Vector2 reached;
    bool free;
  };
  // A blocked move stops one sample length before the face: 1.5 - 0.2 = 1.3. A target of 1.4 is
  // blocked although it lies outside the wall, because 1.4 + 0.2 passes 1.5, while 1.2 + 0.2 = 1.4
  // does not.
  const Case cases[] = {
      {"through the barrier", {0, 0}, {3, 0}, 0.2f, {1.3f, 0}, false},
      {"short of it, the sample reaching it", {0, 0}, {1.4f, 0}, 0.2f, {1.3f, 0}, false},
      {"short of it", {0, 0}, {1.2f, 0}, 0.2f, {1.2f, 0}, true},
      {"through a wall on another layer", {0, 0}, {-3, 0}, 0.2f, {-3, 0}, true},
      {"along it", {0, 0}, {0, 3}, 0.2f, {0, 3}, true},
      {"not moving, inside it", {2, 0}, {2, 0}, 0.2f, {2, 0}, true},
      {"a tiny step outside it", {0, 0}, {0.000001f, 0}, 0.2f, {0.000001f, 0}, true},
  };
  // Both functions run on the same row because they must agree: a move is free exactly when the
  // sampled position is its target.
  for (const Case& c : cases) {
    ExpectNear(Q::SamplePosition(c.start, c.to, c.sample), c.reached, c.what);
    EXPECT_EQ(Q::CheckMove(c.start, c.to, c.sample), c.free) << c.what;
  }
  // A tiny step has no direction: only a barrier around the start blocks it.
  EXPECT_FALSE(Q::CheckMove({2, 0}, {2.000001f, 0}, 0.2f));
}

// The wall stands where the barrier stood in the test above, but no layer is given the barrier
// name. The target comes back unchanged, hence the exact comparison.
TEST_F(PickingTest, WithoutABarrierLayerNothingBlocks) {
  SceneObject* object = SceneObject::Create("wall");
  object->Transform()->SetPosition({2, 0, 0});
  object->Add<engine::BoxCollider2D>()->size = {1, 4};
  EXPECT_TRUE(Q::CheckMove({0, 0}, {3, 0}, 0.2f));
  EXPECT_EQ(Q::SamplePosition({0, 0}, {3, 0}, 0.2f), Vector2(3, 0));
}

}  // namespace
