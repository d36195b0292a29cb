// QuorvExtention and QuorvObjectExtends_Ex on navigation meshes: random
// points on the 3D mesh, the 2D agent members and the shared path.
#include <optional>
#include <variant>

#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_agent_3d.h"
#include "platform/nav/nav_mesh_registry.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"
#include "runtime/extensions/quorv_object_extends_ex.h"
#include "tests/runtime/extensions/nav_fixtures.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using extensions_test::LMesh;
using extensions_test::LMesh3D;
using extensions_test::ScriptedRandom;
using Ex = QuorvObjectExtends_Ex;

// Detour keeps vertices on a grid; points it returns are that close.
constexpr float kTolerance = 0.01f;

// Compares each axis on its own, so a point may be off by the tolerance in x and in y at once.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Each test registers its own mesh and places its own agents. Results often come back through
// out-parameters, which the tests preset to values such as -1 or 7 so that a call that writes
// nothing is noticed.
class NavigationTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The tests register generators that live on their own stacks, so the pointer is dropped
    // before another test can draw from it.
    QuorvExtention::SetRandomSource(nullptr);
    EngineTest::TearDown();
  }
  static void AddMesh(nav::Triangulation mesh, nav::NavPlane plane) {
    // Registration reports failure as 0. A failed ASSERT returns from this helper only, and the
    // calling test carries on without the mesh.
    ASSERT_NE(nav::NavMeshRegistry::Add(nav::NavMeshData::Create(std::move(mesh), plane)), 0);
  }
  static nav::NavAgent2D* Walker(Vector2 at) {
    SceneObject* object = SceneObject::Create("walker");
    // The position is set before the agent is added, so the agent starts out at that point.
    object->Transform()->SetPosition({at.x, at.y, 0});
    return object->Add<nav::NavAgent2D>();
  }
  static nav::NavAgent3D* Agent(Vector3 at) {
    SceneObject* object = SceneObject::Create("agent");
    object->Transform()->SetPosition(at);
    return object->Add<nav::NavAgent3D>();
  }
};

// ---- 2D agents ----

TEST_F(NavigationTest, PathTurnsAtTheInnerCorner) {
  AddMesh(LMesh(), nav::NavPlane::XY);
  nav::NavAgent2D* agent = Walker({3.5f, 0.5f});
  // The straight line between these points runs along x + y = 4 and leaves the L between (3, 1)
  // and (1, 3). The path must therefore bend, and the shortest bend touches (1, 1), which gives
  // three corners.
  const auto path = QuorvExtention::CalNav2dPath(agent, 0.5f, 3.5f);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->status, nav::PathStatus::Complete);
  ASSERT_EQ(path->corners.size(), 3u);
  ExpectNear(path->corners.front(), {3.5f, 0.5f}, "start");
  ExpectNear(path->corners[1], {1, 1}, "inner corner");
  ExpectNear(path->corners.back(), {0.5f, 3.5f}, "end");
  EXPECT_NE(QuorvExtention::CalNav2dPath(agent, 0.5f, 3.5f), path) << "each call makes a new path";
}

TEST_F(NavigationTest, UnreachableAndOffMeshTargets) {
  AddMesh(LMesh(true), nav::NavPlane::XY);
  nav::NavAgent2D* agent = Walker({0.5f, 0.5f});
  // (6.5, 6.5) lies on the island, so the target is on the mesh but not connected, and the path is
  // Partial. (20, 20) is far from every triangle, so that path is Invalid and has no corners.
  const auto island = QuorvExtention::CalNav2dPath(agent, 6.5f, 6.5f);
  EXPECT_EQ(island->status, nav::PathStatus::Partial);
  const auto nowhere = QuorvExtention::CalNav2dPath(agent, 20, 20);
  EXPECT_EQ(nowhere->status, nav::PathStatus::Invalid);
  EXPECT_TRUE(nowhere->corners.empty());
}

TEST_F(NavigationTest, DestinationIsReadBackAsTheAgentReportsIt) {
  AddMesh(LMesh(), nav::NavPlane::XY);
  nav::NavAgent2D* agent = Walker({3.5f, 0.5f});
  float x = -1, y = -1;
  // The target is half a unit above the y arm, whose top edge is at y = 4. What comes back in x
  // and y is the agent's destination, not the numbers passed in.
  QuorvExtention::SetNavMeshAgent2dDestination(agent, 0.5f, 4.5f, x, y);  // snapped onto the top edge
  ExpectNear({x, y}, {0.5f, 4}, "snapped destination");
  EXPECT_TRUE(agent->HasPath());

  // The point lies inside the y arm, so the warp needs no snapping, and both coordinates are exact
  // floats, which allows the plain equality checks here and below.
  QuorvExtention::SetNavMeshAgent2dPosition(agent, 0.25f, 2);
  EXPECT_EQ(agent->Position(), Vector2(0.25f, 2));
  EXPECT_FALSE(agent->HasPath()) << "a warp drops the walk";
  QuorvExtention::SetNavMeshAgent2dDestination(agent, 30, 30, x, y);  // no path: the agent's own position
  EXPECT_EQ(Vector2(x, y), Vector2(0.25f, 2));
}

TEST_F(NavigationTest, SharedPathSnapsBothEndsWithinOneUnit) {
  AddMesh(LMesh(), nav::NavPlane::XY);
  struct Case {
    const char* what;
    Vector2 agentAt;
    Vector2 destination;
    Vector2 snappedStart;
    Vector2 end;  // the last corner
  };
  // Off the mesh by 0.9 the nearest mesh point is used; by 1.1 nothing is
  // found and the point (0, 0) stands in for it.
  const Case cases[] = {
      {"both on the mesh", {3.5f, 0.5f}, {0.5f, 3.5f}, {3.5f, 0.5f}, {0.5f, 3.5f}},
      {"destination 0.9 above the top", {3.5f, 0.5f}, {0.5f, 4.9f}, {3.5f, 0.5f}, {0.5f, 4}},
      {"destination 1.1 above the top", {3.5f, 0.5f}, {0.5f, 5.1f}, {3.5f, 0.5f}, {0, 0}},
      {"agent 0.9 beyond the x arm", {4.9f, 0.5f}, {0.5f, 3.5f}, {4, 0.5f}, {0.5f, 3.5f}},
      {"agent 1.1 beyond the x arm", {5.1f, 0.5f}, {0.5f, 3.5f}, {0, 0}, {0.5f, 3.5f}},
  };
  for (const Case& c : cases) {
    nav::NavAgent2D* agent = Walker(c.agentAt);
    const auto path = Ex::CalNav2dPath2(agent, c.destination.x, c.destination.y);
    // The call moves the agent itself: it is warped to the snapped start before the path is laid,
    // so the agent's position and the path's first corner agree.
    ExpectNear(agent->Position(), c.snappedStart, c.what);
    EXPECT_EQ(path->status, nav::PathStatus::Complete) << c.what;
    ASSERT_FALSE(path->corners.empty()) << c.what;
    ExpectNear(path->corners.front(), c.snappedStart, c.what);
    ExpectNear(path->corners.back(), c.end, c.what);
  }
}

TEST_F(NavigationTest, SharedPathIsOneObjectHoldingTheLatestPath) {
  AddMesh(LMesh(), nav::NavPlane::XY);
  nav::NavAgent2D* agent = Walker({0.5f, 0.5f});
  const auto first = Ex::CalNav2dPath2(agent, 3.5f, 0.5f);
  const auto second = Ex::CalNav2dPath2(agent, 0.5f, 3.5f);
  EXPECT_EQ(first, second);
  // Read through the first pointer, which now shows the second path. A caller that still needs an
  // earlier result has to copy its corners before the next call.
  ExpectNear(first->corners.back(), {0.5f, 3.5f}, "the second path");

  nav::NavMeshRegistry::Clear();  // no mesh: the warp goes to (0, 0) and the path empties
  const auto none = Ex::CalNav2dPath2(agent, 3.5f, 0.5f);
  EXPECT_EQ(none, first);
  EXPECT_EQ(none->status, nav::PathStatus::Invalid);
  EXPECT_TRUE(none->corners.empty());
  EXPECT_EQ(agent->Position(), Vector2(0, 0));
}

// ---- Random points on the 3D mesh ----

TEST_F(NavigationTest, RandomPointOnOneTriangleBlendsItsCornersInIndexOrder) {
  nav::Triangulation triangle;
  triangle.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
  triangle.indices = {0, 1, 2};
  triangle.areas = {0};
  AddMesh(triangle, nav::NavPlane::XYZ);

  // The integer picks the triangle. The first float then moves along the edge from P1 to P2, and
  // the second moves from there towards P3.
  ScriptedRandom scripted({0}, {0.5f, 0.25f});
  QuorvExtention::SetRandomSource(&scripted);
  float x = -1, y = -1, z = -1;
  QuorvExtention::GetNavMeshRandomPos(x, y, z);
  // Q = P1 + (P2 - P1) 0.5 = (1, 0, 0); Q + (P3 - Q) 0.25 = (0.75, 0, 0.5).
  EXPECT_EQ(Vector3(x, y, z), Vector3(0.75f, 0, 0.5f));
  // The count handed to the generator is the number of candidate triangles, here the single one of
  // the mesh.
  EXPECT_EQ(scripted.lastCount, 1);

  // Seeded draws repeat and stay on the triangle.
  std::optional<Vector3> previous;
  for (int run = 0; run < 2; ++run) {
    nav::SeededRandom seeded(42);
    QuorvExtention::SetRandomSource(&seeded);
    QuorvExtention::GetNavMeshRandomPos(x, y, z);
    EXPECT_GE(x, 0);
    EXPECT_GE(z, 0);
    // The edge from (2, 0, 0) to (0, 0, 2) is the line x + z = 2. The small allowance covers float
    // rounding in the blend.
    EXPECT_LE(x + z, 2 + 1e-5f);
    EXPECT_EQ(y, 0);
    if (previous) {
      EXPECT_EQ(*previous, Vector3(x, y, z));
    }
    previous = Vector3(x, y, z);
  }
}

TEST_F(NavigationTest, AreaFormsChooseTheirCandidateTriangles) {
  AddMesh(LMesh3D(true), nav::NavPlane::XYZ);
  // Drawing u = v = 0 gives the first corner of the picked candidate, so the
  // point names the triangle; count is how many candidates there were.
  struct Case {
    const char* what;
    std::variant<std::monostate, const char*, int32_t> area;  // none: GetNavMeshRandomPos
    int pick;
    int count;  // 0: no candidate, no draw
    Vector3 expected;
  };
  // Candidates are numbered in mesh order, whatever the order of the list. The areas run 0, 0, 3,
  // 3, 5, 5, 33, 0, so "3,5" selects triangles 2 to 5, and pick 2 is triangle 4, whose first
  // corner is vertex 5, (0, 0, 1). For " 5 , 3" pick 0 is still triangle 2, in the x arm, starting
  // at vertex 1, (1, 0, 0). The call without an area considers area 0 only: triangles 0, 1 and 7.
  const Case cases[] = {
      {"area 0", {}, 2, 3, {6, 0, 6}},             // the island's second triangle
      {"list 3,5", "3,5", 2, 4, {0, 0, 1}},        // the y arm's first triangle
      {"list with blanks", " 5 , 3", 0, 4, {1, 0, 0}},
      {"list of one", "33", 0, 1, {6, 0, 6}},
      {"list without match", "63,-3", 0, 0, {0, 0, 0}},
      {"mask bit 3", int32_t{1 << 3}, 1, 2, {1, 0, 0}},
      {"mask bit 1 is area 33", int32_t{1 << 1}, 0, 1, {6, 0, 6}},
      {"mask without match", int32_t{1 << 4}, 0, 0, {0, 0, 0}},
      {"mask of every bit", int32_t{-1}, 5, 8, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // One zero is enough for both blend values, because the script repeats its last entry.
    ScriptedRandom random({c.pick}, {0});
    QuorvExtention::SetRandomSource(&random);
    float x = -1, y = -1, z = -1;
    if (const auto* list = std::get_if<const char*>(&c.area)) {
      QuorvExtention::GetNavMeshRandomPosByArea(*list, x, y, z);
    } else if (const auto* mask = std::get_if<int32_t>(&c.area)) {
      QuorvExtention::GetNavMeshRandomPosByArea(*mask, x, y, z);
    } else {
      QuorvExtention::GetNavMeshRandomPos(x, y, z);
    }
    EXPECT_EQ(Vector3(x, y, z), c.expected) << c.what;
    // With no candidate the generator must not be asked at all, and the preset -1 values must have
    // become the origin.
    EXPECT_EQ(random.rangeDraws, c.count > 0 ? 1 : 0) << c.what;
    if (c.count > 0) {
      EXPECT_EQ(random.lastCount, c.count) << c.what;
    }
  }
}

TEST_F(NavigationTest, MalformedAreaListsFailBeforeAnythingIsSet) {
  AddMesh(LMesh3D(), nav::NavPlane::XYZ);
  struct Case {
    const char* list;
    bool overflow;
  };
  // An empty item, a stray character, a decimal point or a sign without digits is a format error.
  // A well-formed number one step outside the 32-bit range, such as 2147483648, is an overflow.
  const Case cases[] = {{"", false},      {"3,,5", false}, {"3,", false},         {"3,x", false},
                        {"3.0", false},   {"+", false},    {"2147483648", true},  {"-2147483649", true}};
  for (const Case& c : cases) {
    // The 7s must survive the failure. In "3,x" the first item is valid, so this shows that the
    // whole list is parsed before any result is written.
    float x = 7, y = 7, z = 7;
    if (c.overflow) {
      EXPECT_THROW(QuorvExtention::GetNavMeshRandomPosByArea(c.list, x, y, z), runtime::OverflowError) << c.list;
    } else {
      EXPECT_THROW(QuorvExtention::GetNavMeshRandomPosByArea(c.list, x, y, z), runtime::FormatError) << c.list;
    }
    EXPECT_EQ(Vector3(x, y, z), Vector3(7, 7, 7)) << c.list;
  }
  float x, y, z;
  // The smallest 32-bit value still parses; it simply matches no area.
  EXPECT_NO_THROW(QuorvExtention::GetNavMeshRandomPosByArea("-2147483648", x, y, z));
}

TEST_F(NavigationTest, AgentFormKeepsOnlyAPointTheAgentReaches) {
  AddMesh(LMesh3D(true), nav::NavPlane::XYZ);
  nav::NavAgent3D* agent = Agent({0.5f, 0, 0.5f});
  struct Case {
    const char* what;
    int32_t mask;
    Vector3 agentAt;
    int draws;
    Vector3 expected;
  };
  // The island has one candidate, so each try draws the same unreachable point until
  // kReachableTries is used up, and the result is the origin. With the agent off the mesh nothing
  // is drawn, although the x arm does have candidates.
  const Case cases[] = {
      {"the x arm is reached", 1 << 3, {0.5f, 0, 0.5f}, 1, {1, 0, 0}},
      {"the island never is", 1 << 1, {0.5f, 0, 0.5f}, QuorvExtention::kReachableTries, {0, 0, 0}},
      {"no candidate", 1 << 4, {0.5f, 0, 0.5f}, 0, {0, 0, 0}},
      {"agent off the mesh", 1 << 3, {10, 0, 10}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    agent->GetTransform()->SetPosition(c.agentAt);
    // A fresh generator per case starts the draw counter at zero, and its single entries repeat
    // for as many tries as the call makes.
    ScriptedRandom random({0}, {0});
    QuorvExtention::SetRandomSource(&random);
    float x = -1, y = -1, z = -1;
    QuorvExtention::GetNavMeshRandomPosByArea(agent, c.mask, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), c.expected) << c.what;
    EXPECT_EQ(random.rangeDraws, c.draws) << c.what;
  }
}

TEST_F(NavigationTest, WithoutAMeshPointsAreTheOrigin) {
  AddMesh(LMesh(), nav::NavPlane::XY);  // a 2D mesh is not the 3D one
  float x = -1, y = -1, z = -1;
  QuorvExtention::GetNavMeshRandomPos(x, y, z);
  EXPECT_EQ(Vector3(x, y, z), Vector3::Zero());
  x = y = z = -1;
  // The mask -1 matches every area, so the origin here comes from the absence of a 3D mesh and not
  // from a lack of candidates.
  QuorvExtention::GetNavMeshRandomPosByArea(Agent({0.5f, 0, 0.5f}), -1, x, y, z);
  EXPECT_EQ(Vector3(x, y, z), Vector3::Zero());
}

TEST_F(NavigationTest, MissingAgentsRaiseTheMissingObjectError) {
  AddMesh(LMesh(), nav::NavPlane::XY);
  nav::NavAgent2D* destroyed = Walker({0.5f, 0.5f});
  engine::DestroyImmediate(destroyed->GetSceneObject());
  nav::NavAgent3D* gone3D = Agent({0.5f, 0, 0.5f});
  engine::DestroyImmediate(gone3D->GetSceneObject());
  float x, y, z;
  // The null pointer is cast so that both list elements have one type. Null and destroyed agents
  // must raise the same error.
  for (nav::NavAgent2D* agent : {static_cast<nav::NavAgent2D*>(nullptr), destroyed}) {
    EXPECT_THROW(QuorvExtention::SetNavMeshAgent2dDestination(agent, 1, 1, x, y), engine::DestroyedObjectError);
    EXPECT_THROW(QuorvExtention::SetNavMeshAgent2dPosition(agent, 1, 1), engine::DestroyedObjectError);
    EXPECT_THROW(QuorvExtention::CalNav2dPath(agent, 1, 1), engine::DestroyedObjectError);
    EXPECT_THROW(Ex::CalNav2dPath2(agent, 1, 1), engine::DestroyedObjectError);
  }
  // The form with five arguments is the one that takes an agent, so a plain nullptr is enough
  // here.
  EXPECT_THROW(QuorvExtention::GetNavMeshRandomPosByArea(nullptr, 1, x, y, z), engine::DestroyedObjectError);
  EXPECT_THROW(QuorvExtention::GetNavMeshRandomPosByArea(gone3D, 1, x, y, z), engine::DestroyedObjectError);
}

}  // namespace
