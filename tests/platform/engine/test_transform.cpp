/*
 * Checks how a transform's local position, rotation and scale combine with those of its parents
 * into world values, and how world values are turned back into local ones. Most tests start from a
 * small parent and child rig whose parent is moved, turned and scaled at once, so that a step left
 * out or done in the wrong order changes the result. The expected numbers are worked out by hand
 * and compared within a tolerance.
 */
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"

namespace engine {
namespace {

using TransformTest = testing::EngineTest;

// Rotations go through trigonometry, so exact equality would fail on rounding. Angles are compared
// as plain numbers: 270 and -90 mean the same turn but do not match here.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Plain pointers into the scene; the rig does not own or delete the objects.
struct Rig {
  SceneObject* parent;
  SceneObject* child;
};

// A child-local point is scaled by 2, turned 90 degrees about up and then moved by 10 along x.
Rig MakeRig() {
  auto* parent = SceneObject::Create("parent");
  parent->Transform()->SetLocalPosition({10, 0, 0});
  parent->Transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->Transform()->SetLocalScale({2, 2, 2});
  auto* child = SceneObject::Create("child", parent);
  child->Transform()->SetLocalPosition({0, 0, 1});
  return {parent, child};
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  auto [parent, child] = MakeRig();
  Transform* t = child->Transform();
  // (0,0,1) scaled by 2 and turned 90 degrees about up becomes (2,0,0).
  ExpectNear(t->Position(), {12, 0, 0});
  ExpectNear(t->Forward(), Vector3::Right());
  ExpectNear(t->LossyScale(), {2, 2, 2});
  ExpectNear(t->EulerAngles(), {0, 90, 0});

  // Going back: (10,4,0) less the parent's (10,0,0) is (0,4,0), the turn about up leaves it alone,
  // and dividing by 2 gives (0,2,0).
  t->SetPosition({10, 4, 0});
  ExpectNear(t->LocalPosition(), {0, 2, 0});
  // To face along the world axes under a parent turned by 90 degrees the child needs -90, which is
  // reported as 270.
  t->SetRotation(Quaternion::Identity());
  ExpectNear(t->LocalEulerAngles(), {0, 270, 0});
  ExpectNear(parent->Transform()->InverseTransformPoint(parent->Transform()->TransformPoint({1, 2, 3})),
             {1, 2, 3});
}

// Keeping the world place: (5,0,0) less (10,0,0) is (-5,0,0), turned back to (0,0,-5) and halved
// to (0,0,-2.5). Keeping the local place: (5,0,0) doubled is (10,0,0), turned to (0,0,-10), then
// moved to (10,0,-10).
TEST_F(TransformTest, ReparentKeepsOrResetsWorldPlacement) {
  struct Case {
    bool keepWorld;
    Vector3 localPosition;
    Vector3 worldPosition;
    Vector3 localScale;
  } cases[] = {
      {true, {0, 0, -2.5f}, {5, 0, 0}, {0.5f, 0.5f, 0.5f}},
      {false, {5, 0, 0}, {10, 0, -10}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    // Both cases run in one test, so the objects of the first are cleared before the second builds
    // its rig.
    ResetForTests();
    auto [parent, _] = MakeRig();
    auto* o = SceneObject::Create("o");
    o->Transform()->SetLocalPosition({5, 0, 0});
    o->SetParent(parent, c.keepWorld);
    SCOPED_TRACE(c.keepWorld ? "keep world" : "keep local");
    ExpectNear(o->Transform()->Position(), c.worldPosition);
    // Only this mode promises an unchanged direction and size; the other takes on the parent's
    // turn and scale.
    if (c.keepWorld) {
      ExpectNear(o->Transform()->Forward(), Vector3::Forward());
      ExpectNear(o->Transform()->LossyScale(), {1, 1, 1});
    }
    ExpectNear(o->Transform()->LocalPosition(), c.localPosition);
    ExpectNear(o->Transform()->LocalScale(), c.localScale);
  }
}

// No local x can reach world x 3 under a parent with x scale 0, and dividing by it would give
// infinity or NaN. The result falls back to 0 on that axis while y is still kept.
TEST_F(TransformTest, ZeroScaleParentDoesNotProduceNaN) {
  auto* parent = SceneObject::Create("p");
  parent->Transform()->SetLocalScale({0, 1, 1});
  auto* o = SceneObject::Create("o");
  o->Transform()->SetPosition({3, 4, 5});
  o->SetParent(parent, true);
  Vector3 local = o->Transform()->LocalPosition();
  EXPECT_EQ(local.x, 0);
  EXPECT_FLOAT_EQ(local.y, 4);
  EXPECT_FALSE(std::isnan(o->Transform()->LocalScale().x));
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
  auto* o = SceneObject::Create("o");
  Transform* t = o->Transform();
  t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  t->Rotate({90, 0, 0});  // about its own right axis, which points along world -Z
  ExpectNear(t->Forward(), Vector3::Down());
  // Sets the start rotation again, since the first Rotate changed it and the two spaces must be
  // compared from the same pose.
  t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  t->Rotate({90, 0, 0}, true);  // about world right: forward (+X) stays
  ExpectNear(t->Forward(), Vector3::Right());
  t->SetLocalRotation(Quaternion::Identity());
  t->Translate({0, 0, 2});
  ExpectNear(t->Position(), {0, 0, 2});
}

TEST_F(TransformTest, HierarchyThroughTransforms) {
  auto [parent, child] = MakeRig();
  Transform* p = parent->Transform();
  Transform* c = child->Transform();
  EXPECT_EQ(c->Parent(), p);
  EXPECT_EQ(c->Root(), p);
  EXPECT_EQ(p->ChildCount(), 1);
  EXPECT_EQ(p->Child(0), c);
  EXPECT_TRUE(c->IsChildOf(p));
  EXPECT_FALSE(p->IsChildOf(c));
  // A null parent makes the child a root and must also take it off the old parent's list, so both
  // ends of the link are checked.
  c->SetParent(nullptr, false);
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_EQ(p->ChildCount(), 0);
}

}  // namespace
}  // namespace engine
