// QuorvExtention: null tests and children.
#include "platform/engine/testing.h"
#include "runtime/extensions/quorv_extention.h"
#include "tests/runtime/extensions/probe.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using extensions_test::Probe;
using QE = QuorvExtention;

// Two objects share the name "x": deep, under the inactive a, and b, directly under root. A lookup
// of "x" from root therefore tells depth-first from breadth-first order, and also shows whether
// inactive branches are searched. The tree is rebuilt for each test, so a test may destroy or
// rearrange it freely.
class QuorvChildrenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = SceneObject::Create("root");
    a = SceneObject::Create("a", root);
    deep = SceneObject::Create("x", a);
    b = SceneObject::Create("x", root);
    a->SetActive(false);
  }
  void TearDown() override {
    // The releaser is held statically by QE, and the one installed in the clearing test captures a
    // local vector by reference, so it must be gone before another test clears children.
    QE::SetPrefabReleaser(nullptr);
    EngineTest::TearDown();
  }
  SceneObject *root, *a, *deep, *b;
};

TEST_F(QuorvChildrenTest, NullTests) {
  SceneObject* gone = SceneObject::Create("gone");
  engine::DestroyImmediate(gone);
  EXPECT_TRUE(QE::IsGameObjectNull(gone));
  EXPECT_TRUE(QE::IsTransformNull(gone->Transform()));
  EXPECT_TRUE(QE::IsComponentNull(nullptr));
  EXPECT_TRUE(QE::IsObjectNull(gone));
  EXPECT_FALSE(QE::IsGameObjectNull(root));
  EXPECT_FALSE(QE::IsComponentNull(root->Transform()));
}

TEST_F(QuorvChildrenTest, FindChildByNameIsDepthFirstAndIncludesInactiveAndItself) {
  EXPECT_EQ(QE::FindChildByName(root->Transform(), "x"), deep->Transform());  // under the inactive a, first
  EXPECT_EQ(QE::FindChildByName(root, "root"), root->Transform());
  EXPECT_EQ(QE::FindChildByName(root, "X"), nullptr);  // case counts
  // Starts non-null, so the null check after the failed search proves that the out-parameter was
  // overwritten and not just left alone.
  Transform* target = root->Transform();
  EXPECT_FALSE(QE::FindChildByName(root->Transform(), "none", target));
  EXPECT_EQ(target, nullptr);
  // Nothing lies under b, so this holds only because the search counts the object it starts from.
  EXPECT_TRUE(QE::IsExistChild(b->Transform(), "x"));
  EXPECT_TRUE(QE::IsExistChild(root->Transform(), "a"));
  EXPECT_FALSE(QE::IsExistChild(b, "a"));

  Probe* onB = b->Add<Probe>();
  // deep matches the name first but has no Probe. The search has to go on past a name match
  // without the component until it reaches b.
  EXPECT_EQ(QE::FindComponentByName<Probe>(root, "x"), onB);  // the first x carries none
  Probe* found = nullptr;
  EXPECT_TRUE(QE::FindComponentByName<Probe>(root->Transform(), "x", found));
  EXPECT_EQ(found, onB);
}

TEST_F(QuorvChildrenTest, MissingParentsRaise) {
  // The casts pick an overload, since a bare null pointer would fit more than one of them.
  EXPECT_THROW(QE::FindChildByName(static_cast<Transform*>(nullptr), "x"), engine::DestroyedObjectError);
  EXPECT_THROW(QE::IsExistChild(static_cast<engine::Component*>(nullptr), "x"), engine::DestroyedObjectError);
  EXPECT_THROW(QE::ClearAllChildren(nullptr), engine::DestroyedObjectError);
  EXPECT_THROW(QE::HideAllChildren(nullptr), engine::DestroyedObjectError);
  EXPECT_THROW(QE::AddChild(root->Transform(), nullptr), engine::DestroyedObjectError);
}

TEST_F(QuorvChildrenTest, AddChildResetsTheLocalPlacement) {
  SceneObject* parent = SceneObject::Create("parent");
  // With the parent moved and turned, a child that kept its world placement would end up with
  // non-zero local values. The scale of 3 does the same job for the scale reset.
  parent->Transform()->SetPosition({1, 2, 3});
  parent->Transform()->SetEulerAngles({0, 90, 0});
  SceneObject* child = SceneObject::Create("child");
  child->Transform()->SetLocalScale({3, 3, 3});
  QE::AddChild(child->Transform(), parent->Transform());
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(child->Transform()->LocalPosition(), Vector3::Zero());
  EXPECT_EQ(child->Transform()->LocalScale(), Vector3::One());
  EXPECT_TRUE(engine::Approximately(child->Transform()->LocalEulerAngles(), Vector3::Zero()));
}

TEST_F(QuorvChildrenTest, ClearAllChildrenReleasesLastFirstAtTheEndOfTheFrame) {
  QE::ClearAllChildren(root->Transform());
  // Both children are still attached right after the call; running the frame is what removes them.
  EXPECT_EQ(root->ChildCount(), 2);
  Frame();
  EXPECT_EQ(root->ChildCount(), 0);

  SceneObject* p = SceneObject::Create("p");
  SceneObject::Create("first", p);
  SceneObject::Create("second", p);
  std::vector<std::string> released;
  // No frame runs before the check below, so the releaser is called within ClearAllChildren
  // itself, and from the last child to the first.
  QE::SetPrefabReleaser([&](SceneObject* o) { released.push_back(o->Name()); });
  QE::ClearAllChildren(p->Transform());
  EXPECT_EQ(released, (std::vector<std::string>{"second", "first"}));
}

TEST_F(QuorvChildrenTest, HideAllChildrenDeactivatesDirectChildrenOnly) {
  // SetUp leaves a inactive, so without this line its check would pass even if the call did
  // nothing.
  a->SetActive(true);
  QE::HideAllChildren(root->Transform());
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  // ActiveSelf reads the object's own flag, which stays set although its parent a is now inactive.
  EXPECT_TRUE(deep->ActiveSelf());
}

}  // namespace
