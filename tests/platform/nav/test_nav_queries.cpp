// Queries on the L-shaped mesh: nearest points within a distance, on-mesh
// tests, paths around the corner, unreachable and off-mesh targets, in the
// x-y plane and in 3D.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/axis_mapping.h"
#include "platform/nav/nav_mesh_data.h"
#include "tests/platform/nav/sample_meshes.h"

namespace nav {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::LShape;
using testing::LShape3D;
using testing::Winding;

constexpr float kTolerance = 1e-3f;
// Multiplying a distance by this gives its share per axis along a diagonal, so a point offset by d
// * kDiag in both x and y is exactly d away.
const float kDiag = 1.0f / std::sqrt(2.0f);

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A failed load is recorded with EXPECT because ASSERT macros need a function returning void; the
// caller then still receives the null pointer.
std::shared_ptr<NavMeshData> Load(Triangulation mesh, NavPlane plane = NavPlane::XY) {
  auto data = NavMeshData::Create(std::move(mesh), plane);
  EXPECT_NE(data, nullptr);
  return data;
}

TEST(NavQueries, SamplingKeepsToTheTrueDistanceNotDetoursSearchBox) {
  const auto mesh = Load(LShape());
  struct Case {
    const char* name;
    Vector3 point;
    bool hit;
    Vector3 nearest;
  };
  // The pairs at 0.9 and 1.1 straddle the search distance of 1. On the diagonal, 1.1 is only about
  // 0.78 per axis, so a test per axis would accept it while the true distance does not.
  const Case cases[] = {
      {"on the mesh", {2.5f, 0.5f, 0}, true, {2.5f, 0.5f, 0}},
      {"0.9 below the long edge", {2.5f, -0.9f, 0}, true, {2.5f, 0, 0}},
      {"1.1 below the long edge", {2.5f, -1.1f, 0}, false, {}},
      {"0.9 off the outer corner, diagonally", {4 + 0.9f * kDiag, -0.9f * kDiag, 0}, true, {4, 0, 0}},
      // Inside Detour's 1 x 1 search box around the point, yet 1.1 away.
      {"1.1 off the outer corner, diagonally", {4 + 1.1f * kDiag, -1.1f * kDiag, 0}, false, {}},
      {"0.9 into the notch", {2.5f, 1.9f, 0}, true, {2.5f, 1, 0}},
      {"1.1 into the notch", {2.5f, 2.1f, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = mesh->SamplePosition(c.point, 1.0f);
    ASSERT_EQ(hit.has_value(), c.hit);
    // A miss carries no position or distance to compare, and the assertion above has already
    // confirmed that it was expected.
    if (!hit) continue;
    ExpectNear(hit->position, c.nearest);
    EXPECT_LE(hit->distance, 1.0f);
    // Both queries must agree: a point counts as on the mesh exactly when its nearest point is at
    // distance 0.
    EXPECT_EQ(mesh->IsOnMesh(c.point), hit->distance == 0);
  }
}

TEST(NavQueries, SamplingRefusesUnusableArguments) {
  const auto mesh = Load(LShape());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(mesh->SamplePosition({0.5f, 0.5f, 0}, -1));
  // NaN compares false with everything, so a check for a negative distance alone would let it
  // through.
  EXPECT_FALSE(mesh->SamplePosition({0.5f, 0.5f, 0}, nan));
  EXPECT_FALSE(mesh->SamplePosition({nan, 0.5f, 0}, 1));
  EXPECT_TRUE(mesh->SamplePosition({0.5f, 0.5f, 0}, 0)) << "a point on the mesh is found at distance 0";
}

TEST(NavQueries, SamplingReportsTheAreaOfTheTriangleHit) {
  const auto mesh = Load(LShape(Winding::AsDrawn, /*withIsland=*/true));
  struct Case {
    Vector3 point;
    int area;
  };
  // The points fall in the square at the bend, the long arm, the upright arm and the island. The
  // island's 63 is the largest area that loading accepts, so the top of the range is covered too.
  const Case cases[] = {{{0.2f, 0.5f, 0}, 0}, {{3, 0.5f, 0}, 3}, {{0.5f, 3, 0}, 5}, {{6.2f, 6.8f, 0}, 63}};
  for (const Case& c : cases) {
    const auto hit = mesh->SamplePosition(c.point, 0.1f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->area, c.area) << c.point.x << "," << c.point.y;
  }
}

TEST(NavQueries, PathTurnsAtTheInnerCornerWhateverTheInputWindingOrSharing) {
  struct Case {
    Winding winding;
    bool unshared;
  };
  const Case cases[] = {{Winding::AsDrawn, false}, {Winding::Reversed, false}, {Winding::Mixed, false},
                        {Winding::Mixed, true}};
  for (const Case& c : cases) {
    // The trace packs both settings into one number: the tens give the winding and a last digit of
    // 1 marks the unshared variant.
    SCOPED_TRACE(static_cast<int>(c.winding) * 10 + c.unshared);
    const auto mesh = Load(c.unshared ? testing::Unshared(LShape(c.winding)) : LShape(c.winding));
    const NavPath path = mesh->CalculatePath({3.5f, 0.5f, 0}, {0.5f, 3.5f, 0});
    EXPECT_EQ(path.status, PathStatus::Complete);
    // The straight line between the ends passes through (2, 2), which lies in the notch outside
    // the L, so the path has to bend once at (1, 1).
    ASSERT_EQ(path.corners.size(), 3u);
    ExpectNear(path.corners[0], {3.5f, 0.5f, 0});
    ExpectNear(path.corners[1], {1, 1, 0});
    ExpectNear(path.corners[2], {0.5f, 3.5f, 0});
  }
}

TEST(NavQueries, PathWithinOneArmIsStraight) {
  const auto mesh = Load(LShape());
  const NavPath path = mesh->CalculatePath({0.5f, 0.5f, 0}, {3.5f, 0.5f, 0});
  EXPECT_EQ(path.status, PathStatus::Complete);
  // Only the start and the end are listed; crossing from one triangle into the next adds no corner
  // when the direction stays the same.
  ASSERT_EQ(path.corners.size(), 2u);
  ExpectNear(path.corners[1], {3.5f, 0.5f, 0});
}

TEST(NavQueries, PathEndsAreSnappedOntoTheMesh) {
  const auto mesh = Load(LShape());
  // The start lies half a unit below the long arm and the end half a unit right of the upright
  // one, so they snap to y = 0 and x = 1. Both are within the default search distance.
  const NavPath path = mesh->CalculatePath({3.5f, -0.5f, 0}, {1.5f, 3.5f, 0});
  EXPECT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 2u);
  ExpectNear(path.corners.front(), {3.5f, 0, 0});
  ExpectNear(path.corners.back(), {1, 3.5f, 0});
}

TEST(NavQueries, TargetOnAnIslandIsNotReached) {
  const auto mesh = Load(LShape(Winding::AsDrawn, /*withIsland=*/true));
  const NavPath path = mesh->CalculatePath({0.5f, 0.5f, 0}, {6.5f, 6.5f, 0});
  // The search may give up or lead to the nearest reachable place, and both are accepted. What
  // must not happen is a complete path, or an invalid one that still has corners.
  ASSERT_NE(path.status, PathStatus::Complete);
  if (path.status == PathStatus::Partial) {
    ASSERT_FALSE(path.corners.empty());
    const Vector3 end = path.corners.back();
    EXPECT_TRUE(end.x <= 4 + kTolerance && end.y <= 4 + kTolerance) << "ends on the L, not the island";
  } else {
    EXPECT_TRUE(path.corners.empty());
  }
}

TEST(NavQueries, EndsOffTheMeshGiveAnInvalidPathWithoutCorners) {
  const auto mesh = Load(LShape());
  struct Case {
    Vector3 start, end;
  };
  // The cases cover a far end, a far start, and a start 1.5 below the edge, which is just beyond
  // the default search distance.
  const Case cases[] = {
      {{0.5f, 0.5f, 0}, {20, 20, 0}},
      {{20, 20, 0}, {0.5f, 0.5f, 0}},
      {{2.5f, -1.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const NavPath path = mesh->CalculatePath(c.start, c.end);
    EXPECT_EQ(path.status, PathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
  }
  // A wider search reaches the last start.
  EXPECT_EQ(mesh->CalculatePath({2.5f, -1.5f, 0}, {0.5f, 0.5f, 0}, 2).status, PathStatus::Complete);
}

TEST(NavQueries, PlaneAxesMapToDetoursGroundAndBack) {
  const Vector3 planePoint{1.5f, -2.25f, 7};
  // In the plane, y becomes the third navigation axis and the height is fixed at 0, so the input z
  // of 7 is dropped and cannot come back on the return trip.
  const NavPoint nav = ToNavSpace(NavPlane::XY, planePoint);
  EXPECT_EQ(nav, (NavPoint{1.5f, 0, -2.25f}));
  EXPECT_EQ(FromNavSpace(NavPlane::XY, nav.data()), (Vector3{1.5f, -2.25f, 0}));
  const Vector3 spacePoint{1.5f, -2.25f, 7};
  const NavPoint same = ToNavSpace(NavPlane::XYZ, spacePoint);
  EXPECT_EQ(FromNavSpace(NavPlane::XYZ, same.data()), spacePoint);

  // Through a query: the plane point's z plays no part and comes back 0.
  const auto mesh = Load(LShape());
  // With a search distance of 0.01, a z of 40 would make this a miss if it counted towards the
  // distance.
  const auto hit = mesh->SamplePosition({3.25f, 0.75f, 40}, 0.01f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position, (Vector3{3.25f, 0.75f, 0}));
}

TEST(NavQueries, MeshInSpaceSamplesHeightAndTurnsTheCorner) {
  const auto mesh = Load(LShape3D(2.0f, Winding::Reversed), NavPlane::XYZ);
  struct Case {
    Vector3 point;
    bool hit;
  };
  // The floor is at y = 2, so these heights are 0.9 above, 1.1 above and 0.9 below: the search
  // distance works vertically and in both directions.
  const Case cases[] = {{{2.5f, 2.9f, 0.5f}, true}, {{2.5f, 3.1f, 0.5f}, false}, {{2.5f, 1.1f, 0.5f}, true}};
  for (const Case& c : cases) {
    const auto hit = mesh->SamplePosition(c.point, 1.0f);
    ASSERT_EQ(hit.has_value(), c.hit) << c.point.y;
    if (hit) ExpectNear(hit->position, {2.5f, 2, 0.5f});
  }
  EXPECT_TRUE(mesh->IsOnMesh({0.5f, 2, 3}));
  // Half a unit above the floor is near enough to sample but does not count as standing on the
  // mesh.
  EXPECT_FALSE(mesh->IsOnMesh({0.5f, 2.5f, 3}));

  const NavPath path = mesh->CalculatePath({3.5f, 2, 0.5f}, {0.5f, 2, 3.5f});
  EXPECT_EQ(path.status, PathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 3u);
  ExpectNear(path.corners[1], {1, 2, 1});
}

TEST(NavQueries, SlopedTriangleGivesInterpolatedHeights) {
  // A ramp rising 1 in y over 4 in x, vertices off the quantisation grid.
  Triangulation ramp;
  ramp.vertices = {{0.1f, 0.3f, 0.1f}, {4.1f, 1.3f, 0.1f}, {4.1f, 1.3f, 2.1f}, {0.1f, 0.3f, 2.1f}};
  ramp.indices = {0, 1, 2, 0, 2, 3};
  ramp.areas = {0, 0};
  const auto mesh = Load(ramp, NavPlane::XYZ);
  const float cell = mesh->CellSize();
  for (float x : {0.5f, 2.1f, 3.7f}) {
    // At x = 2.1, halfway along, the height is 0.3 + 2 / 4 = 0.8.
    const float height = 0.3f + (x - 0.1f) / 4;
    const auto hit = mesh->SamplePosition({x, height + 0.5f, 1}, 1);
    ASSERT_TRUE(hit);
    // The hit is expected straight below the point. The perpendicular foot on this slope would be
    // about 0.03 higher, well outside the tolerance of one cell that covers quantised vertices.
    EXPECT_NEAR(hit->position.y, height, cell) << x;
    // The computed height can differ slightly from the quantised surface, so the on-mesh test has
    // to tolerate that rounding.
    EXPECT_TRUE(mesh->IsOnMesh({x, height, 1}));
  }
}

}  // namespace
}  // namespace nav
