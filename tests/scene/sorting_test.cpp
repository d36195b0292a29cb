// The 2D sorting order: levels, static and dynamic orders with their range
// and anchor rules, walk regions met through physics, the older slanted
// depth, the fixed effect order and the camera picture's texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/graphic.h"
#include "scene/sorting/order_offset.h"
#include "scene/sorting/order_offset_dynamic.h"
#include "scene/sorting/render_order.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "scene/sorting/walk_region.h"
#include "scene/sorting/walk_region_detector.h"
#include "scene/sorting/walker_region.h"
#include "ui/screen_texture.h"

namespace {

using engine::LogLevel;
using engine::MeshRenderer;
using engine::Ref;
using engine::SceneObject;
using engine::SpriteRenderer;

constexpr double kStep = 1.0 / 64;  // float sums of the 0.2 s delay straddle it otherwise
// Both texts are logged directly after the name of the object concerned, so the checks put that
// name in front.
const std::string kRange = "Order超过范围";
const std::string kNoAnchor = "未找到包含SceneObjAnchor组件的父节点，故层级为0";

class SortingTest : public engine::testing::EngineTest {
 protected:
  // A level whose anchor keeps its children, with one decoration under it.
  SceneObject* Level(int orderInScene) {
    SceneObject* level = SceneObject::Create("level");
    auto* anchor = level->Add<SceneObjAnchor>();
    anchor->_orderInScene = orderInScene;
    // Without this the anchor destroys its children when it starts, and the decorations under test
    // would go with them.
    anchor->dontDestroyChildOnStart = true;
    return level;
  }
  // Runs the 0.2 s start delay of every OrderOffset.
  void PassStartDelay() { Frames(16, kStep); }
};

TEST_F(SortingTest, StaticOrderFollowsTheLevelTheOffsetAndTheRange) {
  struct Case {
    int level;  // INT32_MIN: no anchor above
    int offset;
    bool big;
    int bigOffset;
    int order;
    const char* logged;
  };
  // The order is level × 100 + offset, with bigOffset added only when big is set: 3 × 100 + 5 =
  // 305, and 355 with the 50. Results outside the 16-bit range are clamped and logged, as 40000
  // becomes 32767. The largest allowed value, 327 × 100 + 66 + 1 = 32767, passes without a
  // message. With no anchor above, the offset alone counts, so the last row gives 7 and not 57.
  const Case cases[] = {
      {3, 5, false, 50, 305, nullptr},
      {3, 5, true, 50, 355, nullptr},
      {400, 0, false, 0, 32767, "deco" "Order超过范围"},
      {-400, 0, false, 0, -32768, "deco" "Order超过范围"},
      {327, 66, true, 1, 32767, nullptr},                // 32767 exactly: in range
      {21474837, 0, false, 0, 32767, "deco" "Order超过范围"},  // ×100 would wrap in 32 bits
      {INT32_MIN, 7, true, 50, 7, "deco" "未找到包含SceneObjAnchor组件的父节点，故层级为0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Each row counts its own messages, so those of the row before have to go first.
    log().Clear();
    SceneObject* parent = c.level == INT32_MIN ? nullptr : Level(c.level);
    SceneObject* deco = SceneObject::Create("deco", parent);
    auto* sprite = deco->Add<SpriteRenderer>();
    auto* mesh = deco->Add<MeshRenderer>();
    auto* child = SceneObject::Create("child", deco)->Add<SpriteRenderer>();
    auto* o = deco->Add<OrderOffset>();
    o->_offset = c.offset;
    o->isBig = c.big;
    o->bigOffset = c.bigOffset;
    // Called directly, so the rows need no frames and no start delay.
    o->UpdateLayerForStatic();
    EXPECT_EQ(o->targetOrder(), c.order);
    // The casts give both pointers one type, which the braced list needs. Both renderers on the
    // object must get the order, not just the first one found.
    for (engine::Renderer* r : {static_cast<engine::Renderer*>(sprite), static_cast<engine::Renderer*>(mesh)}) {
      EXPECT_EQ(r->sortingOrder, c.order);
      EXPECT_EQ(r->sortingLayerName, "Object");
    }
    EXPECT_EQ(child->sortingOrder, 0);  // children are not touched
    if (c.logged) {
      EXPECT_EQ(log().Count(c.logged), 1u);
    } else {
      EXPECT_EQ(log().Count("对象"), 0u);
    }
    // Destroying the level takes the decoration with it; without a level the decoration is the
    // root and goes by itself.
    engine::DestroyImmediate(parent ? parent : deco);
  }
  // The log is cleared at the start of a row, so the messages of the last row, the one without an
  // anchor, are still there.
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "deco" + kNoAnchor));
}

TEST_F(SortingTest, StaticOrderRunsAfterTheStartDelayAndKeepsEffects) {
  SceneObject* level = Level(2);
  SceneObject* deco = SceneObject::Create("deco", level);
  auto* effect = deco->Add<SpriteRenderer>();
  // A renderer already on the layer "Effect" keeps its own layer and order, while the mesh on the
  // same object is ordered.
  effect->sortingLayerName = "Effect";
  effect->sortingOrder = 9;
  auto* mesh = deco->Add<MeshRenderer>();
  deco->Add<OrderOffset>()->_offset = 1;
  Frames(12, kStep);  // 0.1875 s
  EXPECT_EQ(mesh->sortingOrder, 0);
  // Fourteen steps make 0.21875 s, just past the delay, and the order becomes 2 × 100 + 1 = 201.
  Frames(2, kStep);
  EXPECT_EQ(mesh->sortingOrder, 201);
  EXPECT_EQ(effect->sortingOrder, 9);
  EXPECT_EQ(effect->sortingLayerName, "Effect");

  // A component destroyed before the delay ends orders nothing.
  auto* gone = SceneObject::Create("gone", level)->Add<MeshRenderer>();
  auto* o = gone->GetSceneObject()->Add<OrderOffset>();
  // One frame lets the component start, so its delay is already running when it is destroyed.
  Frame(kStep);
  engine::DestroyImmediate(o);
  PassStartDelay();
  EXPECT_EQ(gone->sortingOrder, 0);
}

TEST_F(SortingTest, DynamicOrderPlacesAndOrdersTheActiveSubtree) {
  SceneObject* level = Level(4);
  level->Transform()->SetPosition({10, 20, 0});
  auto* parent = SceneObject::Create("spawn", level)->Add<OrderOffsetDynamic>();
  parent->_offset = 3;
  SceneObject* target = SceneObject::Create("npc");
  auto* body = target->Add<MeshRenderer>();
  auto* shadow = SceneObject::Create("shadow", target)->Add<SpriteRenderer>();
  auto* effect = SceneObject::Create("fx", target)->Add<SpriteRenderer>();
  effect->sortingLayerName = "Effect";
  SceneObject* hidden = SceneObject::Create("hidden", target);
  auto* hiddenRenderer = hidden->Add<SpriteRenderer>();
  hidden->SetActive(false);
  // The target is placed relative to the component: (10, 20, 0) + (1, 2, 3) = (11, 22, 3). Its
  // order is 4 × 100 + 3 = 403. Of the four renderers only the mesh on the target takes it; the
  // sprite renderers in the children stay at 0, the active shadow included.
  parent->AddDynamicObj(target, 1, 2, 3);
  EXPECT_EQ(target->Transform()->Position(), engine::Vector3(11, 22, 3));
  EXPECT_EQ(parent->targetOrder(), 403);
  EXPECT_EQ(body->sortingOrder, 403);
  EXPECT_EQ(body->sortingLayerName, "Object");
  EXPECT_EQ(shadow->sortingOrder, 0);
  EXPECT_EQ(effect->sortingOrder, 0);
  EXPECT_EQ(hiddenRenderer->sortingOrder, 0);

  auto* far = SceneObject::Create("far", Level(1000))->Add<OrderOffsetDynamic>();
  // A target that already has an order can be handed to another parent and takes the new one. 1000
  // × 100 is clamped to 32767, and the error names the parent's object, "far", not the target.
  far->AddDynamicObj(target, 0, 0, 0);
  EXPECT_EQ(body->sortingOrder, 32767);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "far" + kRange));
  // A null target is refused with an exception instead of being ignored.
  EXPECT_THROW(parent->AddDynamicObj(nullptr, 0, 0, 0), std::invalid_argument);
}

TEST_F(SortingTest, AnAnchorClearsItsChildrenUnlessToldToKeepThem) {
  SceneObject* clears = SceneObject::Create("clears");
  clears->Add<SceneObjAnchor>();
  SceneObject* keeps = Level(1);
  // The children have to exist before the first frame, because the anchor clears them when it
  // starts.
  for (SceneObject* root : {clears, keeps}) {
    for (int i = 0; i < 3; ++i) SceneObject::Create("c", root);
  }
  Frame(kStep);
  EXPECT_EQ(clears->ChildCount(), 0);
  EXPECT_EQ(keeps->ChildCount(), 3);
}

// Builds regions and a character that meet through physics. The member told collects the order of
// each region passed to the script hook, with -1 for null, and renderer is the mesh of the
// character made last.
class WalkRegionTest : public SortingTest {
 protected:
  // A region box 4 × 4 around (x, 0).
  WalkRegion* Region(const std::string& name, float x, int order) {
    // The box is left as a plain collider on the default layer; WalkRegion makes it a trigger and
    // sets its layer when it starts, so a test has to run a frame before the region works.
    SceneObject* o = SceneObject::Create(name);
    o->Transform()->SetPosition({x, 0, 0});
    o->Add<engine::BoxCollider2D>()->size = {4, 4};
    auto* region = o->Add<WalkRegion>();
    region->_order = order;
    return region;
  }
  // No rigid body is added here, since the detector brings its own kinematic one. The 0.5 box at
  // the origin lies well inside a region placed at x = 0.
  WalkRegionDetector* Walker() {
    SceneObject* o = SceneObject::Create("hero");
    renderer = o->Add<MeshRenderer>();
    o->Add<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    auto* d = o->Add<WalkRegionDetector>();
    d->jsOnWalkregionOrdersort = [this](WalkRegion* r) { told.push_back(r ? r->order() : -1); };
    return d;
  }
  MeshRenderer* renderer = nullptr;
  std::vector<int> told;
};

TEST_F(WalkRegionTest, ARegionOrdersTheCharacterAtEveryPhysicsStep) {
  WalkRegion* region = Region("floor", 0, 7);
  WalkRegionDetector* d = Walker();
  ASSERT_NE(d->Body(), nullptr);
  EXPECT_EQ(d->Body()->bodyType, engine::BodyType2D::Kinematic);
  told.clear();  // the enable's downward check ran before the region existed
  Frame(0.02);  // the region starts: trigger on the layer "WalkRegion"
  EXPECT_TRUE(region->Get<engine::BoxCollider2D>()->isTrigger);
  EXPECT_EQ(engine::LayerNames::Name(region->GetSceneObject()->Layer()), "WalkRegion");
  // The renderer gets the region's order times 100, so 7 becomes 700, while the hook is told the
  // plain 7.
  Frames(3, 0.02);
  EXPECT_EQ(renderer->sortingOrder, 700);
  EXPECT_EQ(renderer->sortingLayerName, "Object");
  EXPECT_GE(told.size(), 2u);  // enter, then stays
  EXPECT_EQ(told.front(), 7);

  // Off: contacts are ignored, but the downward check still tells.
  d->SetDetectorEnable(false);
  told.clear();
  // Back to 0, so that any later write by the detector would show.
  renderer->sortingOrder = 0;
  Frames(3, 0.02);
  EXPECT_EQ(renderer->sortingOrder, 0);
  EXPECT_TRUE(told.empty());
  // Enabling the component again runs the downward check, which finds the region under the
  // character and tells the hook once.
  d->SetEnabled(false);
  d->SetEnabled(true);
  EXPECT_EQ(told, std::vector<int>{7});
  EXPECT_EQ(renderer->sortingOrder, 0);  // the check sets no order
}

TEST_F(WalkRegionTest, RegionOrdersBeyondTheRangeAreClamped) {
  // 400 × 100 = 40000 lies beyond the range. The error carries the name of the character, not of
  // the region.
  Region("deep", 0, 400);
  Walker();
  Frames(3, 0.02);
  EXPECT_EQ(renderer->sortingOrder, 32767);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "hero" + kRange));
}

TEST_F(WalkRegionTest, TheRendererIsFetchedAgainOnceDestroyed) {
  WalkRegionDetector* d = Walker();
  // The detector must not hold on to a dead renderer. With none left it gives null, and that null
  // is not remembered either: a renderer added later is found.
  engine::DestroyImmediate(renderer);
  EXPECT_EQ(d->meshRenderer(), nullptr);
  auto* again = d->GetSceneObject()->Add<MeshRenderer>();
  EXPECT_EQ(d->meshRenderer(), again);
}

TEST_F(SortingTest, TheSlantedRegionGivesDepthUntilTheContactEnds) {
  SceneObject* slope = SceneObject::Create("slope");
  slope->Transform()->SetPosition({2, 0, 0});
  // The box reaches from x = -8 to x = 12, so the walker at 5 is inside and at 50 is well outside.
  slope->Add<engine::BoxCollider2D>()->size = {20, 4};
  slope->Get<engine::BoxCollider2D>()->isTrigger = true;
  auto* region = slope->Add<WalkerRegion>();
  SceneObject* walker = SceneObject::Create("walker");
  walker->Transform()->SetPosition({5, 0, 0});
  walker->Add<engine::BoxCollider2D>();
  walker->Add<engine::Rigidbody2D>()->bodyType = engine::BodyType2D::Kinematic;
  auto* detector = walker->Add<WalkerDetector>();
  Frames(3, 0.02);
  EXPECT_NEAR(region->k(), 1.0f, 1e-6);
  EXPECT_EQ(detector->region.Get(), region);
  // The walker stands 3 units to the right of the region's centre, and with k at 1 its local z
  // comes out as 3.
  EXPECT_NEAR(walker->Transform()->LocalPosition().z, 3.0f, 1e-5);
  walker->Transform()->SetPosition({50, 0, 0});
  Frames(2, 0.02);
  // Leaving resets the depth to 0 but keeps the reference to the region, so a set region does not
  // mean that the contact still lasts. The logged position is the one after the move.
  EXPECT_EQ(walker->Transform()->LocalPosition().z, 0);
  EXPECT_EQ(detector->region.Get(), region);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "walker OnTriggerExit2D slope (50.00, 0.00, 0.00)"));
}

TEST_F(SortingTest, RenderOrderAppliesItsFixedLayer) {
  SceneObject* o = SceneObject::Create("fx");
  auto* mesh = o->Add<MeshRenderer>();
  o->Add<Utils::RenderOrder>();
  // The layer and order are there right after the component is added, without a frame in between.
  EXPECT_EQ(mesh->sortingLayerName, "Effect");
  EXPECT_EQ(mesh->sortingOrder, 30000);
  SceneObject::Create("bare")->Add<Utils::RenderOrder>()->Apply();  // no renderer: nothing
}

TEST_F(SortingTest, TheScreenTextureIsMadeOnceAndReleasedOnDestroy) {
  auto* camera = SceneObject::Create("cam")->Add<engine::Camera>();
  SceneObject* o = SceneObject::Create("picture");
  auto* image = o->Add<engine::RawImage>();
  auto* screen = o->Add<Utils::ScreenTexture>();
  screen->targetCamera = camera;
  // Several frames run so that a texture made anew on each of them would show in the create count.
  Frames(3, kStep);
  // The Ref lets the test see the texture go after its owner has been destroyed.
  Ref<engine::RenderTexture> texture(screen->Texture());
  ASSERT_NE(texture.Get(), nullptr);
  EXPECT_EQ(texture->Width(), engine::Screen::Width());
  EXPECT_EQ(texture->Depth(), 24);
  EXPECT_EQ(texture->Format(), engine::RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(camera->TargetTexture(), texture.Get());
  EXPECT_EQ(image->texture.Get(), texture.Get());
  EXPECT_EQ(texture->CreateCount(), 1);
  // Only the picture is destroyed. The camera lives on, so its target has to be cleared as well or
  // it would keep pointing at a released texture.
  engine::DestroyImmediate(o);
  Frame(kStep);
  EXPECT_EQ(texture.Get(), nullptr);
  EXPECT_EQ(camera->TargetTexture(), nullptr);
}

}  // namespace
