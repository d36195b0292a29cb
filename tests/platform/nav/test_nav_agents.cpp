// The 2D and 3D agents on the L-shaped mesh, and the registry that gives
// them the scene's current mesh.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_agent_3d.h"
#include "platform/nav/nav_mesh_registry.h"
#include "tests/platform/nav/sample_meshes.h"

namespace nav {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::LShape;

// This is the slack per axis for positions and lengths that go through the quantised mesh; exact
// equality is kept for positions that must not change at all.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Each test starts with one mesh per plane in the registry, so an agent finds a current mesh
// without being handed one. The flat mesh includes the island, which the unreachable-target test
// needs.
class NavAgentTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plane_ = NavMeshRegistry::Add(NavMeshData::Create(LShape(testing::Winding::AsDrawn, true), NavPlane::XY));
    space_ = NavMeshRegistry::Add(NavMeshData::Create(testing::LShape3D(0), NavPlane::XYZ));
    // Handle 0 is what Add returns for a refused mesh. A fatal failure in SetUp also skips the
    // test body, so no test runs without its meshes.
    ASSERT_NE(plane_, 0);
    ASSERT_NE(space_, 0);
  }

  // The z of 2 lies off the plane on purpose: the walking and warping tests check that a 2D agent
  // changes only x and y and leaves that value alone.
  NavAgent2D* Walker(Vector2 at) {
    engine::SceneObject* object = engine::SceneObject::Create("walker");
    object->Transform()->SetPosition({at.x, at.y, 2});
    return object->Add<NavAgent2D>();
  }

  NavMeshHandle plane_ = 0;
  NavMeshHandle space_ = 0;
};

TEST_F(NavAgentTest, RegistryGivesTheLastAddedMeshOfEachPlaneUntilReset) {
  const auto first = NavMeshRegistry::Current(NavPlane::XY);
  ASSERT_NE(first, nullptr);
  auto second = NavMeshData::Create(LShape(), NavPlane::XY);
  const NavMeshHandle handle = NavMeshRegistry::Add(second);
  EXPECT_EQ(NavMeshRegistry::Current(NavPlane::XY), second);
  // Adding an XY mesh must not displace the XYZ one, because each plane has its own current mesh.
  EXPECT_EQ(NavMeshRegistry::Current(NavPlane::XYZ)->Plane(), NavPlane::XYZ);
  EXPECT_TRUE(NavMeshRegistry::Remove(handle));
  // A handle works once. After the removal, the mesh added before it becomes current again, so the
  // registry has to remember earlier meshes and not just the latest.
  EXPECT_FALSE(NavMeshRegistry::Remove(handle));
  EXPECT_EQ(NavMeshRegistry::Current(NavPlane::XY), first);

  EXPECT_EQ(NavMeshRegistry::Add(nullptr), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no mesh to add"));

  // The fixture's meshes were never removed by handle, so a null result shows that the reset
  // itself empties the registry.
  engine::ResetForTests();
  EXPECT_EQ(NavMeshRegistry::Current(NavPlane::XY), nullptr);
}

TEST_F(NavAgentTest, DestinationIsTheSnappedEndOfThePathAroundTheCorner) {
  NavAgent2D* agent = Walker({3.5f, 0.5f});
  ASSERT_TRUE(agent->SetDestination({1.5f, 3.5f}));  // 0.5 off the upright arm
  EXPECT_EQ(agent->Status(), PathStatus::Complete);
  // The upright arm ends at x = 1, so the requested (1.5, 3.5) moves half a unit left and the
  // agent reports the snapped point, not the requested one.
  ExpectNear(agent->Destination(), {1, 3.5f});
  ASSERT_EQ(agent->Path().corners.size(), 3u);
  ExpectNear(agent->Path().corners[1], {1, 1});
  // The first leg is the root of 2.5² + 0.5², about 2.55, and the second runs straight up from y =
  // 1 to 3.5, giving about 5.05 in all.
  const float expected = Vector2::Distance({3.5f, 0.5f}, {1, 1}) + 2.5f;
  EXPECT_NEAR(agent->RemainingDistance(), expected, kTolerance);
  EXPECT_NEAR(PathLength(agent->Path().corners), expected, kTolerance);
}

TEST_F(NavAgentTest, WalksAtItsSpeedTurnsTheCornerAndStops) {
  NavAgent2D* agent = Walker({3.5f, 0.5f});
  agent->SetSpeed(2);
  ASSERT_TRUE(agent->SetDestination({0.5f, 3.5f}));
  const float total = agent->RemainingDistance();
  // Half a second at speed 2 covers 1 unit, still on the first leg of about 2.55.
  Frame(0.5);
  EXPECT_NEAR(agent->RemainingDistance(), total - 1, kTolerance);
  EXPECT_FLOAT_EQ(agent->GetTransform()->Position().z, 2) << "walking keeps the object's z";

  // Ten more seconds would cover 20 units where about 4.1 remain, so the agent must halt at the
  // end of the path instead of overshooting.
  Frames(20, 0.5);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0);
  ExpectNear(agent->Position(), {0.5f, 3.5f});
  ExpectNear(agent->Destination(), {0.5f, 3.5f});
}

TEST_F(NavAgentTest, StoppedOrDisabledAgentsDoNotMove) {
  NavAgent2D* stopped = Walker({3.5f, 0.5f});
  NavAgent2D* disabled = Walker({3.5f, 0.5f});
  stopped->SetStopped(true);
  disabled->SetEnabled(false);
  // Planning still succeeds for both agents; being stopped or disabled holds back only the
  // movement.
  ASSERT_TRUE(stopped->SetDestination({0.5f, 0.5f}));
  ASSERT_TRUE(disabled->SetDestination({0.5f, 0.5f}));
  Frames(5, 0.5);
  EXPECT_EQ(stopped->Position(), (Vector2{3.5f, 0.5f}));
  EXPECT_EQ(disabled->Position(), (Vector2{3.5f, 0.5f}));
}

TEST_F(NavAgentTest, UnreachableAndOffMeshDestinations) {
  NavAgent2D* agent = Walker({0.5f, 0.5f});
  const bool found = agent->SetDestination({6.5f, 6.5f});  // on the island
  EXPECT_NE(agent->Status(), PathStatus::Complete);
  // Either outcome is allowed: no path, or a partial one. A partial path must end on the L, which
  // reaches no further than x = 4.
  if (found) {
    EXPECT_EQ(agent->Status(), PathStatus::Partial);
    EXPECT_LE(agent->Destination().x, 4 + kTolerance);
  }

  // This target is too far away to snap to anything. The failure also replaces the earlier path,
  // and the destination falls back to where the agent stands.
  EXPECT_FALSE(agent->SetDestination({20, 20}));
  EXPECT_EQ(agent->Status(), PathStatus::Invalid);
  EXPECT_TRUE(agent->Path().corners.empty());
  EXPECT_EQ(agent->Destination(), agent->Position());
}

TEST_F(NavAgentTest, WarpPlacesTheAgentAndDropsItsPath) {
  NavAgent2D* agent = Walker({3.5f, 0.5f});
  ASSERT_TRUE(agent->SetDestination({0.5f, 3.5f}));
  EXPECT_TRUE(agent->Warp({0.5f, 2}));
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->GetTransform()->Position(), (Vector3{0.5f, 2, 2}));
  // The return value tells whether the new place is on the mesh; the agent is moved there in
  // either case.
  EXPECT_FALSE(agent->Warp({9, 9})) << "placed, but off the mesh";
  EXPECT_EQ(agent->Position(), (Vector2{9, 9}));

  // Queries need no enabled component.
  agent->SetEnabled(false);
  agent->Warp({0.5f, 0.5f});
  NavPath2D path;
  EXPECT_TRUE(agent->CalculatePath({3.5f, 0.5f}, path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavAgentTest, WithoutAMeshAgentsFindNothing) {
  NavMeshRegistry::Clear();
  NavAgent2D* agent = Walker({0.5f, 0.5f});
  EXPECT_FALSE(agent->SetDestination({3.5f, 0.5f}));
  NavPath2D path;
  // The path is filled with a plausible result first, so the checks below prove that a failed
  // query overwrites what the caller passed in.
  path.status = PathStatus::Complete;
  path.corners = {{1, 1}};
  EXPECT_FALSE(agent->CalculatePath({3.5f, 0.5f}, path));
  EXPECT_EQ(path.status, PathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());

  NavAgent3D* agent3 = engine::SceneObject::Create("agent")->Add<NavAgent3D>();
  EXPECT_FALSE(agent3->IsOnMesh());
}

TEST_F(NavAgentTest, SpaceAgentNeedsToStandOnTheMesh) {
  engine::SceneObject* object = engine::SceneObject::Create("agent");
  NavAgent3D* agent = object->Add<NavAgent3D>();
  // In 3D the L lies in x-z and y is the height, so the inner corner is at x = 1, z = 1.
  object->Transform()->SetPosition({3.5f, 0, 0.5f});
  ASSERT_TRUE(agent->IsOnMesh());
  NavPath path;
  ASSERT_TRUE(agent->CalculatePath({0.5f, 0, 3.5f}, path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners[1].x, 1, kTolerance);
  EXPECT_NEAR(path.corners[1].z, 1, kTolerance);

  object->Transform()->SetPosition({3.5f, 0.5f, 0.5f});  // half a unit above the floor
  EXPECT_FALSE(agent->IsOnMesh());
  // The start is not snapped down to the floor, unlike the ends of a mesh query. The path still
  // holds three corners from the query above, so an empty one shows it was cleared.
  EXPECT_FALSE(agent->CalculatePath({0.5f, 0, 3.5f}, path));
  EXPECT_TRUE(path.corners.empty());
}

}  // namespace
}  // namespace nav
