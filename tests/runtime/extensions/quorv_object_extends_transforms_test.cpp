// QuorvObjectExtends transform members and float helpers.
#include <cmath>

#include "platform/engine/testing.h"
#include "runtime/extensions/quorv_object_extends.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Q = QuorvObjectExtends;

// Tests that need scene objects use this fixture. The arithmetic tests further down use plain TEST
// because they work on bare floats.
class QuorvTransformsTest : public engine::testing::EngineTest {};

// Hiding is an offset on local x, not a change of the active flag. A call with 0 adds 5000 unless
// x already reaches 2000, and a non-zero call subtracts 5000 if x is above 2000. So 100 goes to
// 5100 when hidden and back to 100 when shown, and 2000 itself stays put under both calls.
TEST_F(QuorvTransformsTest, HideByOffset) {
  struct Row {
    float startX;
    std::vector<int> calls;
    float endX;
    bool hidden;
  };
  const Row rows[] = {
      {100, {0}, 5100, true},        // hide
      {100, {0, 1}, 100, false},     // hide, show
      {100, {0, 0}, 5100, true},     // hiding twice moves once
      {100, {1}, 100, false},        // showing a shown object does nothing
      {2000, {0}, 2000, false},      // exactly at the threshold: neither call moves it
      {2000, {1}, 2000, false},
      {3000, {1}, -2000, false},     // placed beyond the threshold counts as hidden
      {-50, {7}, -50, false},        // any non-zero value shows
  };
  for (const Row& row : rows) {
    // A new object for each row keeps the offset of one row from leaking into the next.
    SceneObject* go = SceneObject::Create("item");
    go->Transform()->SetLocalPosition({row.startX, 4, 5});
    for (int value : row.calls) Q::SetActivePosition(go, value);
    SCOPED_TRACE(row.startX);
    // The 4 and 5 prove that y and z survive the move.
    EXPECT_EQ(go->Transform()->LocalPosition(), (Vector3{row.endX, 4, 5}));
    // The state is read back from x alone, so the integer argument has no effect here: 0 and 123
    // give the same answer, through the transform form and the object form.
    EXPECT_EQ(Q::GetActivePosition(go->Transform(), 0), row.hidden);
    EXPECT_EQ(Q::GetActivePosition(go, 123), row.hidden);
  }
}

// A single-angle setter has to read all three angles, replace one and write them back. The 270 on
// y must therefore survive setting x to 10.
TEST_F(QuorvTransformsTest, SingleAngleSettersKeepTheReadBackAngles) {
  SceneObject* go = SceneObject::Create("a");
  Q::SetEulerAngles(go, 0, 270, 0);
  Q::SetEulerAnglesX(go, 10);
  float x, y, z;
  Q::GetEulerAngles(go, x, y, z);
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_NEAR(y, 270, 1e-3);
  EXPECT_NEAR(z, 0, 1e-3);

  // The stored rotation has no memory of the sign, so -30 returns as 330. Setting z afterwards
  // writes that 330 back, which is the same rotation.
  Q::SetLocalEulerAngles(go, -30, 0, 0);
  Q::SetLocalEulerAnglesZ(go, 5);
  Q::GetLocalEulerAngles(go, x, y, z);
  EXPECT_NEAR(x, 330, 1e-3);  // read back normalised
  EXPECT_NEAR(z, 5, 1e-3);
}

TEST_F(QuorvTransformsTest, ComponentFormReadsAsTheSceneObjectForm) {
  SceneObject* parent = SceneObject::Create("p");
  parent->Transform()->SetPosition({1, 1, 1});
  SceneObject* go = SceneObject::Create("a", parent);
  Q::SetLocalPosition(go, 3, 4, 5);
  // This sets world y through the component form. The parent sits at y 1, so local y becomes 10 -
  // 1 = 9, while local x keeps its 3.
  Q::SetPositionY(go->Transform(), 10);
  float a[3], b[3];
  Q::GetLocalPosition(go, a[0], a[1], a[2]);
  Q::GetLocalPosition(go->Transform(), b[0], b[1], b[2]);
  // The two forms are compared exactly because they must read the same stored value. The checks on
  // y against 9 and 10 allow a small error because the parent offset has been added or removed.
  EXPECT_EQ(a[0], b[0]);
  EXPECT_EQ(a[1], b[1]);
  EXPECT_EQ(a[2], b[2]);
  EXPECT_EQ(a[0], 3);
  EXPECT_NEAR(a[1], 9, 1e-5);
  Q::GetPosition(go, a[0], a[1], a[2]);
  EXPECT_NEAR(a[1], 10, 1e-5);
}

TEST_F(QuorvTransformsTest, ScalesAndForward) {
  SceneObject* parent = SceneObject::Create("p");
  SceneObject* go = SceneObject::Create("a", parent);
  parent->Transform()->SetLocalScale({2, 2, 2});
  // The single-value form sets all three axes to 3, and the next call replaces y alone, giving (3,
  // 4, 3). The world scale multiplies in the parent's 2 for (6, 8, 6).
  Q::SetLocalScale(go, 3);
  Q::SetLocalScaleY(go, 4);
  float x, y, z;
  Q::GetLocalScale(go, x, y, z);
  EXPECT_EQ((Vector3{x, y, z}), (Vector3{3, 4, 3}));
  Q::GetScale(go, x, y, z);
  EXPECT_EQ((Vector3{x, y, z}), (Vector3{6, 8, 6}));
  // A turn of 90 degrees about y carries the forward axis from +z to +x.
  Q::SetEulerAngles(go, 0, 90, 0);
  Q::GetForward(go, x, y, z);
  EXPECT_TRUE(engine::Approximately(Vector3{x, y, z}, {1, 0, 0}));
}

TEST_F(QuorvTransformsTest, SyncTransCopiesOnlyWhenBothArePresent) {
  SceneObject* target = SceneObject::Create("t");
  SceneObject* source = SceneObject::Create("s");
  source->Transform()->SetPosition({1, 2, 3});
  source->Transform()->SetEulerAngles({0, 45, 0});
  source->Transform()->SetLocalScale({2, 2, 2});

  // The cast picks the scene object overload, since a bare nullptr would fit more than one. With
  // no source the target keeps its position and nothing is raised.
  Q::SyncTrans(target, static_cast<SceneObject*>(nullptr));
  EXPECT_EQ(target->Transform()->Position(), Vector3::Zero());

  // The forms can be mixed, here a transform as target and a scene object as source. Scale is
  // compared as local scale, while position and rotation are world values.
  Q::SyncTrans(target->Transform(), source);
  EXPECT_EQ(target->Transform()->Position(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(engine::Approximately(target->Transform()->Rotation(), source->Transform()->Rotation()));
  EXPECT_EQ(target->Transform()->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(QuorvTransformsTest, Distances) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  b->Transform()->SetPosition({3, 4, 0});
  // The offset (3, 4, 0) has length 5. The next check measures from (3, 4, 0) to (3, 4, 12), which
  // differ in z alone, so the result is 12.
  EXPECT_FLOAT_EQ(Q::TransDistance(a->Transform(), b->Transform()), 5);
  EXPECT_FLOAT_EQ(Q::TransDistance(b->Transform(), 3, 4, 12), 12);
  EXPECT_FLOAT_EQ(Q::V3Distance(1, 2, 3, 1, 2, 3), 0);
}

// Results come back through the trailing reference arguments, so each group of checks must follow
// its call before x, y and z are overwritten.
TEST(QuorvArithmetic, TwoAndThreeComponentHelpers) {
  float x, y, z;
  Q::Add3(1, 2, 3, 10, 20, 30, x, y, z);
  EXPECT_EQ((Vector3{x, y, z}), (Vector3{11, 22, 33}));
  Q::Sub3(1, 2, 3, 10, 20, 30, x, y, z);
  EXPECT_EQ((Vector3{x, y, z}), (Vector3{-9, -18, -27}));
  Q::Mul3(1, 2, 3, 2, x, y, z);
  EXPECT_EQ((Vector3{x, y, z}), (Vector3{2, 4, 6}));
  Q::Div3(1, 2, 3, 2, x, y, z);
  EXPECT_EQ((Vector3{x, y, z}), (Vector3{0.5f, 1, 1.5f}));
  Q::Add2(1, 2, 3, 4, x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 6);
  Q::Sub2(1, 2, 3, 4, x, y);
  EXPECT_EQ(x, -2);
  EXPECT_EQ(y, -2);
  Q::Mul2(2, 3, 4, 5, x, y);  // componentwise
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 15);
  Q::Div2(8, 15, 4, 5, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  // The shorter argument list selects the scalar overload, which applies 10 to both components.
  Q::Mul2(2, 3, 10, x, y);  // by a scalar
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
}

// The helpers divide without a guard and raise nothing: 1/0 gives infinity, 0/0 gives NaN, and
// -1/0 keeps its sign as negative infinity. Callers that may pass a zero divisor have to check the
// result themselves.
TEST(QuorvArithmetic, DivisionByZeroFollowsFloatingPointRules) {
  float x, y;
  Q::Div2(1, 0, 0, x, y);
  EXPECT_TRUE(std::isinf(x));
  EXPECT_TRUE(std::isnan(y));
  Q::Div2(-1, 1, 0, 0, x, y);
  EXPECT_TRUE(std::isinf(x) && x < 0);
}

}  // namespace
