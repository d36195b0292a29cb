// QuorvObjectExtends on live scene objects and components.
#include "platform/engine/testing.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "tests/runtime/extensions/probe.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using extensions::ComponentType;
using extensions_test::Probe;
using Q = QuorvObjectExtends;

class QuorvObjectsTest : public engine::testing::EngineTest {
 protected:
  // This descriptor passes the component type as a runtime value, where the templated calls name
  // Probe directly.
  const ComponentType& probe = ComponentType::Of<Probe>();
};

TEST_F(QuorvObjectsTest, InstanceIdOfAComponentIsItsSceneObjects) {
  SceneObject* go = SceneObject::Create("a");
  Probe* p = go->Add<Probe>();
  EXPECT_EQ(Q::GetInstanceIDEx(go), static_cast<int>(go->InstanceId()));
  // The id belongs to the scene object, so its components cannot be told apart by it: the probe
  // and the transform give the same number.
  EXPECT_EQ(Q::GetInstanceIDEx(p), Q::GetInstanceIDEx(go));
  EXPECT_EQ(Q::GetInstanceIDEx(go->Transform()), Q::GetInstanceIDEx(go));
}

TEST_F(QuorvObjectsTest, IncludeInactiveOnlyForExactlyOne) {
  SceneObject* root = SceneObject::Create("root");
  root->Add<Probe>();
  SceneObject* hidden = SceneObject::Create("hidden", root);
  hidden->Add<Probe>();
  SceneObject::Create("under hidden", hidden)->Add<Probe>();
  // Only this object's own flag goes off. The one below it keeps its flag but is inactive through
  // its parent, so an active-only search finds just the root's probe.
  hidden->SetActive(false);

  struct Row {
    int flag;
    size_t found;
  };
  // The flag is compared with 1 and not tested for being non-zero: 1 finds all three probes, while
  // 2 and -1 find one, the same as 0.
  for (Row row : {Row{1, 3}, Row{0, 1}, Row{2, 1}, Row{-1, 1}}) {
    SCOPED_TRACE(row.flag);
    EXPECT_EQ(Q::GetComponentsInChildrenEx(root, probe, row.flag)->size(), row.found);
  }
  // A bool argument goes to its own overload, and leaving the argument out searches active objects
  // only.
  EXPECT_EQ(Q::GetComponentsInChildrenEx(root, probe, true)->size(), 3u);
  EXPECT_EQ(Q::GetComponentsInChildrenEx(root->Transform(), probe, false)->size(), 1u);
  EXPECT_EQ(Q::GetComponentsInChildrenEx(root, probe)->size(), 1u);
}

TEST_F(QuorvObjectsTest, AddAlwaysAddsWhileGetOrAddKeepsOne) {
  SceneObject* a = SceneObject::Create("a");
  Q::AddComponentEx(a, probe);
  Q::AddComponentEx(a->Transform(), probe);
  EXPECT_EQ(a->GetAll<Probe>().size(), 2u);

  SceneObject* b = SceneObject::Create("b");
  // The first call adds the component. The calls after it go through other handles and overloads
  // and must all return this same pointer.
  auto* first = Q::GetOrAddComponentEx(b, probe);
  EXPECT_EQ(Q::GetOrAddComponentEx(b->Transform(), probe), first);
  EXPECT_EQ(Q::GetOrAddComponent(b->Transform(), probe), first);
  EXPECT_EQ(Q::GetOrAddComponent<Probe>(b), first);
  EXPECT_EQ(b->GetAll<Probe>().size(), 1u);
  EXPECT_EQ(Q::GetComponentEx(b, probe), first);
  EXPECT_EQ(Q::GetComponentEx(b, ComponentType::Of<extensions_test::OtherProbe>()), nullptr);
}

TEST_F(QuorvObjectsTest, TheTransformTypeFindsButCannotAdd) {
  SceneObject* a = SceneObject::Create("a");
  const auto& tt = ComponentType::Of<Transform>("Transform");
  // An object already has its transform, so the lookup succeeds and no add is tried. Adding one
  // outright is refused with an argument error, since the target itself is alive.
  EXPECT_EQ(Q::GetOrAddComponent(a, tt), a->Transform());
  EXPECT_THROW(Q::AddComponentEx(a, tt), runtime::ArgumentError);
}

TEST_F(QuorvObjectsTest, SetActiveTurnsOnTheOwnFlagUnderAnInactiveParent) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  Probe* p = child->Add<Probe>();
  child->SetActive(false);
  parent->SetActive(false);
  // The call goes through a component and sets the flag of its scene object. The child still
  // counts as inactive in the hierarchy because its parent is off.
  Q::SetActive(p, true);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(QuorvObjectsTest, SetParentKeepsWorldPlacementAndResetZeroesTheLocalOne) {
  SceneObject* parent = SceneObject::Create("parent");
  // The parent is moved, turned and scaled, so keeping the world placement and keeping the local
  // one would give clearly different results.
  parent->Transform()->SetPosition({10, 0, 0});
  parent->Transform()->SetEulerAngles({0, 90, 0});
  parent->Transform()->SetLocalScale({2, 2, 2});

  SceneObject* kept = SceneObject::Create("kept");
  kept->Transform()->SetPosition({1, 2, 3});
  Q::SetParent(kept, parent);
  EXPECT_EQ(kept->Parent(), parent);
  // The local values are recomputed against the turned and scaled parent, so the world position
  // returns only up to rounding.
  EXPECT_TRUE(engine::Approximately(kept->Transform()->Position(), {1, 2, 3}));

  SceneObject* reset = SceneObject::Create("reset");
  reset->Transform()->SetPosition({5, 5, 5});
  Q::SetParentAndReset(reset->Transform(), parent->Transform());
  EXPECT_EQ(reset->Transform()->LocalPosition(), Vector3::Zero());
  EXPECT_TRUE(engine::Approximately(reset->Transform()->LocalEulerAngles(), Vector3::Zero()));
  EXPECT_EQ(reset->Transform()->LocalScale(), Vector3::One());
  // A local position of zero puts the child exactly where its parent is, at (10, 0, 0).
  EXPECT_TRUE(engine::Approximately(reset->Transform()->Position(), {10, 0, 0}));
}

TEST_F(QuorvObjectsTest, NamesTagsAndHandles) {
  SceneObject* go = SceneObject::Create("before");
  go->SetTag("Player");
  Probe* p = go->Add<Probe>();
  // A component has no name of its own here: renaming through it changes the scene object, and
  // both handles then read the new name.
  Q::SetName(p, "after");
  EXPECT_EQ(Q::GetName(go), "after");
  EXPECT_EQ(Q::GetName(p), "after");
  EXPECT_EQ(Q::GetTag(p), "Player");
  EXPECT_EQ(Q::GetGameObject(go->Transform()), go);
  EXPECT_EQ(Q::GetTransform(p), go->Transform());
}

TEST_F(QuorvObjectsTest, RemoveAllChildrenEmptiesTheTransformInTheSameFrame) {
  SceneObject* parent = SceneObject::Create("parent");
  // Three children expose a removal that walks forward while the list shrinks: it would take a,
  // then c, and leave b behind.
  SceneObject* kids[] = {SceneObject::Create("a", parent), SceneObject::Create("b", parent),
                         SceneObject::Create("c", parent)};
  // The Ref is used because it reads as null once its target is destroyed, which shows that the
  // child was destroyed and not merely detached.
  engine::Ref<SceneObject> first(kids[0]);
  Q::RemoveAllChildren(parent->Transform());
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(first.Get(), nullptr);
  // The parent must survive, as only what lies beneath it is removed.
  EXPECT_FALSE(parent->IsDestroyed());
}

}  // namespace
