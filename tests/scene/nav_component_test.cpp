// Navigation movement: straight and path walks with their arrival and
// break-off, the facings and walk clips, clips with end callbacks, the
// random walkable point and the navigation data component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/skeleton/skeleton_data.h"
#include "platform/engine/testing.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_mesh_2d.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_registry.h"
#include "scene/nav/nav_component.h"
#include "scene/nav/nav_data_com.h"
#include "scene/sorting/walk_region_detector.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector2;

// A walk covers 3 units per second, so one frame moves it by 3/64.
constexpr double kStep = 1.0 / 64;  // positions are sums of 3/64: exact in binary

// The L: a 4 x 1 arm along +x and a 1 x 3 arm along +y meeting at the origin;
// the strip: 40 x 2 along +x. Triangles clockwise in x-y.
nav::Triangulation LMesh() {
  nav::Triangulation mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 4, 0}, {1, 4, 0}};
  mesh.indices = {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 5, 4, 7, 5, 7, 6};
  // One area per triangle: the corner square has 0, the arm along +x 3 and the arm along +y 5.
  // Random points are drawn from area 0 only, so on this mesh they stay within the square.
  mesh.areas = {0, 0, 3, 3, 5, 5};
  return mesh;
}
nav::Triangulation Strip() {
  nav::Triangulation mesh;
  // The strip ends at y = 2, so a target at y = 2.5 lies outside and has to be snapped to the
  // edge.
  mesh.vertices = {{0, 0, 0}, {40, 0, 0}, {40, 2, 0}, {0, 2, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.areas = {0, 0};
  return mesh;
}

// Character overwrites skeleton, agent and detector, so Clip and the checks on those members speak
// of the character created last.
class NavComponentTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The random source is a plain pointer, and one test points it at a local object. It has to be
    // cleared before the next test could draw from it.
    nav::NavMesh2D::SetRandomSource(nullptr);
    EngineTest::TearDown();
  }
  static void AddMesh(nav::Triangulation mesh) {
    ASSERT_NE(nav::NavMeshRegistry::Add(nav::NavMeshData::Create(std::move(mesh), nav::NavPlane::XY)), 0);
  }
  // A character at `at` with agent, detector and a skeleton of three clips.
  NavComponent* Character(Vector2 at) {
    SceneObject* o = SceneObject::Create("hero");
    o->Transform()->SetPosition({at.x, at.y, 0});
    o->Add<engine::MeshRenderer>();
    skeleton = o->Add<engine::SkeletonComponent>();
    // The clip lengths set the timing of the end callbacks: 1 s for the walks, 64 steps, and 2 s
    // for the attack, 128 steps.
    skeleton->Runtime().SetData(std::make_shared<engine::SkeletonData>(
        "hero", std::vector<engine::SkeletonBone>{{"root"}},
        std::vector<engine::SkeletonClip>{{"walk_front", 1}, {"walk_back", 1}, {"attack", 2}}));
    agent = o->Add<nav::NavAgent2D>();
    detector = o->Add<WalkRegionDetector>();
    auto* nav = o->Add<NavComponent>();
    nav->Init(agent, detector, skeleton);
    return nav;
  }
  std::function<void(int)> Record() {
    // Collects what the walks report: 0 for arrival and -1 for a break-off. The vector also shows
    // when a walk reports twice.
    return [this](int r) { results.push_back(r); };
  }
  Vector2 Position(const NavComponent* nav) const { return nav->GetTransform()->Position().XY(); }
  float ScaleX(const NavComponent* nav) const { return nav->GetTransform()->LocalScale().x; }
  std::string Clip() const { return skeleton->Runtime().AnimationName(); }

  engine::SkeletonComponent* skeleton = nullptr;
  nav::NavAgent2D* agent = nullptr;
  WalkRegionDetector* detector = nullptr;
  std::vector<int> results;
};

TEST_F(NavComponentTest, AStraightWalkMovesAlongTheSegmentAndArrivesOnce) {
  NavComponent* nav = Character({0, 0});
  // The value 0.5 differs from the other entries, so finding it on the transform proves that the
  // facing was looked up in this table. A walk straight along +x counts as RIGHT_UP and therefore
  // plays the back clip.
  nav->SetDirScaleX(0.5f, -1, -1, 1);
  nav->NavToPositon(false, 10, 0, Record(), "walk_front", "walk_back", nullptr, 0, false);
  EXPECT_TRUE(nav->IsNaving());
  Frame(kStep);  // the first step only advances the corner index
  EXPECT_EQ(Position(nav), Vector2(0, 0));
  EXPECT_EQ(nav->CurCornerIndex(), 1);
  EXPECT_TRUE(detector->IsDetectorEnable());
  Frame(kStep);
  EXPECT_EQ(Position(nav), Vector2(3.0f / 64, 0));
  EXPECT_EQ(nav->GetDir(), NavDirection::RIGHT_UP);
  EXPECT_EQ(Clip(), "walk_back");
  EXPECT_EQ(ScaleX(nav), 0.5f);
  int frames = 2;
  // Ten units take 213.3 steps of 3/64, so the walk crosses the target on the 214th moving step,
  // at about 10.03. The bound of 1000 only ends the loop if the walk never arrives.
  while (results.empty() && frames < 1000) {
    Frame(kStep);
    ++frames;
  }
  EXPECT_EQ(results, std::vector<int>{0});
  EXPECT_GT(Position(nav).x, 10);
  EXPECT_LE(Position(nav).x, 10 + 3.0f / 64);  // left up to one step beyond
  EXPECT_FALSE(detector->IsDetectorEnable());
  Frames(5, kStep);
  EXPECT_EQ(results.size(), 1u);

  // To its own position: arrival at the first step.
  results.clear();
  const Vector2 here = Position(nav);
  // With no distance to cover, the step that normally just advances the corner index already
  // reports arrival.
  nav->NavToPositon(false, here.x, here.y, Record(), "walk_front", "walk_back", nullptr, 0, false);
  Frame(kStep);
  EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(NavComponentTest, BreakingOffEndsTheWalkWithMinusOne) {
  NavComponent* nav = Character({0, 0});
  bool stop = false;
  nav->NavToPositon(false, 10, 0, Record(), "walk_front", "walk_back", [&] { return stop; }, 0, false);
  Frames(3, kStep);
  const Vector2 before = Position(nav);
  stop = true;
  // The stop condition is asked before the step is taken, so the frame that breaks off leaves the
  // position as it was.
  Frame(kStep);
  EXPECT_EQ(results, std::vector<int>{-1});
  EXPECT_EQ(Position(nav), before);  // no movement in that frame
  EXPECT_FALSE(detector->IsDetectorEnable());
  EXPECT_FALSE(nav->IsNaving());

  // BreakNav reports through the stored callback even when no walk is running. Only StopNav
  // forgets the callback, which is why the BreakNav after it adds no result.
  nav->BreakNav();  // idle: still tells
  EXPECT_EQ(results, (std::vector<int>{-1, -1}));
  nav->StopNav();
  nav->BreakNav();  // the callback was cleared
  EXPECT_EQ(results.size(), 2u);
  EXPECT_FALSE(agent->Enabled());
}

TEST_F(NavComponentTest, APathWalkTurnsAtTheCornerAndArrives) {
  AddMesh(LMesh());
  NavComponent* nav = Character({3.5f, 0.5f});
  nav->NavToPositon(true, 0.5f, 3.5f, Record(), "walk_front", "walk_back", nullptr, 0, true);
  ASSERT_TRUE(nav->IsNaving());
  // The points are the start, the inner corner of the L at (1, 1) and the target.
  ASSERT_EQ(nav->NavPoints().size(), 3u);
  EXPECT_EQ(nav->TrueDestination(), Vector2(0.5f, 3.5f));  // near target: exact
  EXPECT_FALSE(agent->Enabled());
  std::vector<NavDirection> facings;
  // The way round the corner is about 5.1 units, near 109 steps of 3/64, so 400 leave ample room.
  // Only changes of facing are recorded.
  for (int i = 0; i < 400 && results.empty(); ++i) {
    Frame(kStep);
    if (facings.empty() || facings.back() != nav->GetDir()) facings.push_back(nav->GetDir());
  }
  EXPECT_EQ(results, std::vector<int>{0});
  EXPECT_NEAR(Position(nav).y, 3.5f, 0.1f);
  // The first frame advances the corner index without moving, so there is no direction yet. Both
  // legs then lead left and up, (-2.5, 0.5) and (-0.5, 2.5), which gives LEFT_UP.
  EXPECT_EQ(facings.front(), NavDirection::None);
  EXPECT_NE(std::find(facings.begin(), facings.end(), NavDirection::LEFT_UP), facings.end());
  EXPECT_FALSE(detector->IsDetectorEnable());  // ignoring regions: never switched on
}

TEST_F(NavComponentTest, OnlyANearTargetReplacesTheSnappedEnd) {
  AddMesh(Strip());
  NavComponent* nav = Character({1, 1});
  nav->NavToPositon(true, 16, 2.5f, Record(), "walk_front", "walk_back", nullptr, 0, false);
  EXPECT_EQ(nav->TrueDestination(), Vector2(16, 2.5f));  // 15 units away
  // No frame has run since the first request, so this one is also measured from (1, 1).
  nav->NavToPositon(true, 26, 2.5f, Record(), "walk_front", "walk_back", nullptr, 0, false);
  EXPECT_NEAR(nav->TrueDestination().x, 26, 0.01f);  // 25 units away: the snapped end
  EXPECT_NEAR(nav->TrueDestination().y, 2, 0.01f);
}

TEST_F(NavComponentTest, AWalkWithoutAPathReportsArrivalNextFrameAndWarns) {
  NavComponent* nav = Character({3.5f, 0.5f});
  // Switched on by hand first, so that the failed request can be seen to switch it off.
  detector->SetDetectorEnable(true);
  nav->NavToPositon(true, 2, 0.5f, Record(), "walk_front", "walk_back", nullptr, 0, false);  // no mesh: no path
  EXPECT_FALSE(nav->IsNaving());
  EXPECT_FALSE(detector->IsDetectorEnable());
  // The callback must not run inside the request itself. It waits for the next frame and then
  // reports 0, the same result as an arrival.
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "NavComponent: no path"));
  Frame(kStep);
  EXPECT_EQ(results, std::vector<int>{0});
  Frames(3, kStep);
  EXPECT_EQ(results.size(), 1u);
  // A component that was never given its agent, detector and skeleton through Init throws when it
  // is stopped.
  EXPECT_THROW(SceneObject::Create("bare")->Add<NavComponent>()->StopNav(), engine::DestroyedObjectError);
}

TEST_F(NavComponentTest, FacingsOfASingleStep) {
  struct Case {
    Vector2 to;
    NavDirection dir;
  };
  // Zero counts as right on the x axis and as up on the y axis. So (-1, 0) gives LEFT_UP, (0, -1)
  // gives RIGHT_DOWN, and no movement at all gives RIGHT_UP.
  const Case cases[] = {
      {{1, 1}, NavDirection::RIGHT_UP},   {{-1, 1}, NavDirection::LEFT_UP},  {{-1, -1}, NavDirection::LEFT_DOWN},
      {{1, -1}, NavDirection::RIGHT_DOWN}, {{-1, 0}, NavDirection::LEFT_UP}, {{1, 0}, NavDirection::RIGHT_UP},
      {{0, -1}, NavDirection::RIGHT_DOWN}, {{0, 0}, NavDirection::RIGHT_UP},
  };
  for (const Case& c : cases) EXPECT_EQ(NavComponent::FastGetDirection({0, 0}, c.to), c.dir) << c.to.x << "," << c.to.y;
  // The tolerance lies at 1e-5 and excludes the limit itself: a difference of 9e-6 is still equal,
  // while 1e-5 is no longer zero.
  EXPECT_TRUE(NavComponent::IsVectorEquals({1, 1}, {1 + 9e-6f, 1}));
  EXPECT_FALSE(NavComponent::IsZero(1e-5f));
}

TEST_F(NavComponentTest, ClipsAndTheirEndCallbacks) {
  NavComponent* nav = Character({0, 0});
  int ends = 0;
  // The end callback is timed by the clip length times 0.25, not by the capped play speed. At
  // speed 3 the 2 s clip itself would take 0.67 s, but the callback is due after 0.5 s, or 32
  // steps.
  nav->PlayAnimation("attack", false, 0.25f, [&] { ++ends; }, 1);
  EXPECT_EQ(Clip(), "attack");
  EXPECT_EQ(skeleton->Runtime().State()->TimeScale(), 3);  // 1 / 0.25, capped
  Frames(33, kStep);  // 2 s × 0.25 = 0.5 s: completes on the 33rd tick
  EXPECT_EQ(ends, 1);

  // The same clip again: only the callback is stored.
  nav->PlayAnimation("attack", true, 1, [&] { ends += 10; }, 1);
  // The repeated call asked for a loop, yet the clip keeps its old setting because it is not
  // started again. No new end tween is made either.
  EXPECT_FALSE(skeleton->Runtime().Loop());
  EXPECT_EQ(nav->EndTween(), nullptr);

  // A newer clip kills the older clip's end tween: its callback never runs early.
  int older = 0, newer = 0;
  nav->PlayAnimation("walk_front", true, 1, [&] { ++older; }, 1);  // ends after 1 s
  Frames(16, kStep);
  nav->PlayAnimation("attack", false, 1, [&] { ++newer; }, 1);  // ends after 2 s
  // Together with the 16 frames before, this makes 86 steps, past the 64 at which the older
  // callback was due. The newer one needs 128 steps from its own start and gets there within the
  // next 60 frames.
  Frames(70, kStep);
  EXPECT_EQ(older, 0);
  EXPECT_EQ(newer, 0);
  Frames(60, kStep);
  EXPECT_EQ(newer, 1);

  // StopNav and destruction kill a pending end tween.
  nav->PlayAnimation("walk_back", false, 1, [&] { ++newer; }, 1);
  // The test holds the tween itself, so its state can still be read after StopNav or destruction
  // has let go of it.
  const auto pending = nav->EndTween();
  ASSERT_NE(pending, nullptr);
  nav->StopNav();
  EXPECT_FALSE(pending->IsActive());
  nav->PlayAnimation("attack", false, 1, [&] { ++newer; }, 1);
  const auto second = nav->EndTween();
  engine::DestroyImmediate(nav);
  EXPECT_FALSE(second->IsActive());
  // Two hundred steps are more than 3 s, longer than either killed tween had left, so newer would
  // rise if one of them were still running.
  Frames(200, kStep);
  EXPECT_EQ(newer, 1);
}

TEST_F(NavComponentTest, DirectionWordsPickTheClipAndTheMirror) {
  struct Case {
    const char* dir;
    NavDirection facing;  // set first through SetDir (which mirrors by its table)
    const char* clip;     // "" : nothing played
    float scale;
  };
  // A word such as back_left picks both the clip and the mirror, whatever the facing. With "none"
  // or an empty word the mirror stays as SetDir left it: "none" plays the front clip even for
  // LEFT_UP, while an empty word takes the clip from the facing. An unknown word plays nothing.
  const Case cases[] = {
      {"back_right", NavDirection::LEFT_DOWN, "walk_back", 1},
      {"back_left", NavDirection::RIGHT_UP, "walk_back", -1},
      {"front_left", NavDirection::RIGHT_UP, "walk_front", -1},
      {"front_right", NavDirection::LEFT_UP, "walk_front", 1},
      {"none", NavDirection::LEFT_UP, "walk_front", -1},
      {"", NavDirection::LEFT_UP, "walk_back", -1},
      {"", NavDirection::RIGHT_DOWN, "walk_front", 1},
      {"", NavDirection::None, "", 1},
      {"sideways", NavDirection::LEFT_DOWN, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + "/" + std::to_string(static_cast<int>(c.facing)));
    NavComponent* nav = Character({0, 0});
    // Three different values show that mirroring touches x alone. The scale has to be set before
    // SetDir, which writes the mirror into x.
    nav->GetTransform()->SetLocalScale({1, 2, 3});
    nav->SetDir(c.facing);
    nav->PlayAnimAndSetDir(std::string(c.dir), "walk_front", "walk_back", true, 1, nullptr);
    EXPECT_EQ(Clip(), c.clip);
    EXPECT_EQ(ScaleX(nav), c.scale);
    EXPECT_EQ(nav->GetTransform()->LocalScale().y, 2);
    // The word affects only the clip and the scale; the stored facing remains the one given to
    // SetDir.
    EXPECT_EQ(nav->GetDir(), c.facing);
    engine::DestroyImmediate(nav->GetSceneObject());
  }
  // A missing word is not treated like an empty one: it throws.
  EXPECT_THROW(Character({0, 0})->PlayAnimAndSetDir(std::nullopt, "a", "b", true, 1, nullptr), std::invalid_argument);
}

TEST_F(NavComponentTest, RandomWalkablePointsComeFromAreaZeroTriangles) {
  // Starting from 9 shows that the call writes (0, 0) when there is no mesh, instead of leaving
  // the arguments alone.
  float x = 9, y = 9;
  nav::NavMesh2D::GetNavMesh2DRandomPos(x, y);  // no mesh
  EXPECT_EQ(Vector2(x, y), Vector2(0, 0));
  nav::Triangulation none = LMesh();
  // None of these triangles has area 0, so a mesh is present but offers nothing to draw from, and
  // the result is (0, 0) again.
  none.areas = {1, 1, 3, 3, 5, 5};
  AddMesh(none);
  nav::NavMesh2D::GetNavMesh2DRandomPos(x, y);
  EXPECT_EQ(Vector2(x, y), Vector2(0, 0));
  AddMesh(LMesh());
  // A fixed seed makes the 20 draws the same on each run.
  nav::SeededRandom random(7);
  nav::NavMesh2D::SetRandomSource(&random);
  for (int i = 0; i < 20; ++i) {
    nav::NavMesh2D::GetNavMesh2DRandomPos(x, y);
    EXPECT_TRUE(x >= 0 && x <= 1 && y >= 0 && y <= 1) << x << "," << y;  // the corner square
  }
}

TEST_F(NavComponentTest, NavigationDataJoinsTheSystemWhenItStarts) {
  auto* com = SceneObject::Create("mesh")->Add<NavDataCom>();
  // The data is assigned after the component is added and is still in time, because the component
  // registers it only in its first frame. Until then the registry has no current mesh for this
  // plane.
  com->NavMeshData = nav::NavMeshData::Create(Strip(), nav::NavPlane::XY);
  EXPECT_EQ(nav::NavMeshRegistry::Current(nav::NavPlane::XY), nullptr);
  Frame(kStep);
  EXPECT_NE(com->NavDataInstance(), 0);
  EXPECT_EQ(nav::NavMeshRegistry::Current(nav::NavPlane::XY), com->NavMeshData);
}

}  // namespace
