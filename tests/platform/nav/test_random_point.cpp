// Random points on the triangulation: the triangle draw, the u-v formula
// with its clamping, the area filter, and points staying on the mesh.
#include <gtest/gtest.h>

#include <deque>

#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/random_source.h"
#include "tests/platform/nav/sample_meshes.h"

namespace nav {
namespace {

using engine::Vector3;
using testing::LShape;

// Hands out the draws it is given, in order.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom(std::deque<int> ranges, std::deque<float> values) : ranges_(ranges), values_(values) {}
  int Range(int count) override {
    lastCount = count;
    const int r = ranges_.front();
    ranges_.pop_front();
    return r;
  }
  float Value01() override {
    const float v = values_.front();
    values_.pop_front();
    return v;
  }
  int lastCount = -1;

 private:
  std::deque<int> ranges_;
  std::deque<float> values_;
};

TEST(NavRandomPoint, DrawsATriangleThenBlendsItsCornersInIndexOrder) {
  const Triangulation mesh = LShape();
  // Triangle 3 is (1, 3, 4): P1 (1,0), P2 (4,1), P3 (1,1).
  struct Case {
    float u, v;
    Vector3 expected;
  };
  const Case cases[] = {
      {0, 0, {1, 0, 0}},           // P1
      {1, 0, {4, 1, 0}},           // P2
      {0.5f, 1, {1, 1, 0}},        // v = 1 is P3 whatever u
      {0.5f, 0.5f, {1.75f, 0.75f, 0}},
      {-2, 3, {1, 1, 0}},          // clamped to u = 0, v = 1
      {5, -1, {4, 1, 0}},          // clamped to u = 1, v = 0
  };
  for (const Case& c : cases) {
    ScriptedRandom random({3}, {c.u, c.v});
    const auto point = RandomPointOnTriangles(mesh, nullptr, random);
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, c.expected) << c.u << "," << c.v;
    EXPECT_EQ(random.lastCount, 6);
  }
}

TEST(NavRandomPoint, AreaFilterChoosesAmongMatchingTrianglesOnly) {
  const Triangulation mesh = LShape();  // areas 0, 0, 3, 3, 5, 5
  ScriptedRandom random({1}, {0, 0});
  const auto point = RandomPointOnTriangles(mesh, [](int area) { return area == 5; }, random);
  ASSERT_TRUE(point);
  EXPECT_EQ(random.lastCount, 2);
  EXPECT_EQ(*point, (Vector3{0, 1, 0})) << "first corner of triangle 5 (5, 7, 6)";

  ScriptedRandom unused({}, {});
  EXPECT_FALSE(RandomPointOnTriangles(mesh, [](int area) { return area == 9; }, unused));
}

TEST(NavRandomPoint, SeededPointsStayOnTheMeshAndRepeatWithTheSeed) {
  const auto mesh = NavMeshData::Create(LShape(testing::Winding::Mixed, true), NavPlane::XY);
  ASSERT_NE(mesh, nullptr);
  SeededRandom first(42), second(42);
  for (int i = 0; i < 200; ++i) {
    const auto a = mesh->RandomPoint(nullptr, first);
    const auto b = mesh->RandomPoint(nullptr, second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_TRUE(mesh->IsOnMesh(*a)) << a->x << "," << a->y;
  }
}

TEST(NavRandomPoint, SeededDrawsStayInRange) {
  SeededRandom random(7);
  for (int i = 0; i < 1000; ++i) {
    const int r = random.Range(3);
    ASSERT_TRUE(r >= 0 && r < 3);
    const float v = random.Value01();
    ASSERT_TRUE(v >= 0 && v <= 1);
  }
  EXPECT_EQ(random.Range(1), 0);
}

}  // namespace
}  // namespace nav
