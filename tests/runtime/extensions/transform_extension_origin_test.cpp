// TransformExtensionOrigin and GameObjectExtends.
#include <functional>
#include <set>

#include "platform/engine/testing.h"
#include "runtime/extensions/game_object_extends.h"
#include "runtime/extensions/transform_extension_origin.h"
#include "tests/runtime/extensions/probe.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using TEO = TransformExtensionOrigin;

// Besides the placement tests, this is the base of HierarchyTest, which adds a small tree.
class TransformOriginTest : public engine::testing::EngineTest {};

TEST_F(TransformOriginTest, PlacementMembers) {
  // A row holds one action and the complete pose expected after it. Checking position, scale and
  // angles each time also catches a member that disturbs a part it should leave alone.
  struct Row {
    const char* name;
    std::function<void(Transform*)> act;
    Vector3 position, scale, angles;
  };
  // Every row starts at position (1, 2, 3), scale (2, 3, 4), angles (10, 20, 30).
  const Vector3 p{1, 2, 3}, s{2, 3, 4}, a{10, 20, 30};
  // The set members replace a value, the translate members add to it and the scale members
  // multiply: scaleXY by 2 turns (2, 3, 4) into (4, 6, 4). A flip negates the named axes.
  const Row rows[] = {
      {"setX", [](Transform* t) { TEO::setX(t, 9); }, {9, 2, 3}, s, a},
      {"setYZ", [](Transform* t) { TEO::setYZ(t, 8, 9); }, {1, 8, 9}, s, a},
      {"translateXZ", [](Transform* t) { TEO::translateXZ(t, 1, 1); }, {2, 2, 4}, s, a},
      {"resetPosition", [](Transform* t) { TEO::resetPosition(t); }, {0, 0, 0}, s, a},
      {"setLocajsw", [](Transform* t) { TEO::setLocajsw(t, 5, 6); }, {5, 2, 6}, s, a},
      {"translateLocajsw", [](Transform* t) { TEO::translateLocajsw(t, 1, 1); }, {2, 2, 4}, s, a},
      {"translateLocal", [](Transform* t) { TEO::translateLocal(t, {1, 1, 1}); }, {2, 3, 4}, s, a},
      {"setScaleXZ", [](Transform* t) { TEO::setScaleXZ(t, 7, 8); }, p, {7, 3, 8}, a},
      {"scaleXY", [](Transform* t) { TEO::scaleXY(t, 2, 2); }, p, {4, 6, 4}, a},
      {"flipXZ", [](Transform* t) { TEO::flipXZ(t); }, p, {-2, 3, -4}, a},
      {"flipXZ then resetFilpXYZ", [](Transform* t) { TEO::flipXZ(t); TEO::resetFilpXYZ(t); }, p, s, a},
      {"resetScale", [](Transform* t) { TEO::resetScale(t); }, p, {1, 1, 1}, a},
      {"setRotationY sets the others to 0", [](Transform* t) { TEO::setRotationY(t, 90); }, p, s, {0, 90, 0}},
      {"setLocalRotationZ", [](Transform* t) { TEO::setLocalRotationZ(t, 45); }, p, s, {0, 0, 45}},
      {"ResetTransfrom", [](Transform* t) { TEO::ResetTransfrom(t); }, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
      {"resetGlobal", [](Transform* t) { TEO::resetGlobal(t); }, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
      {"ResetParent with a missing parent still resets",
       [](Transform* t) { TEO::ResetParent(t, nullptr); }, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
      {"ResetParent to a position", [](Transform* t) { TEO::ResetParent(t, nullptr, {4, 5, 6}); },
       {4, 5, 6}, {1, 1, 1}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Transform* t = SceneObject::Create("t")->Transform();  // top level: world == local
    t->SetPosition(p);
    t->SetLocalScale(s);
    t->SetEulerAngles(a);
    row.act(t);
    // Position and rotation are compared with a tolerance, scale exactly.
    EXPECT_TRUE(engine::Approximately(t->Position(), row.position));
    EXPECT_EQ(t->LocalScale(), row.scale);
    // Rotations are compared instead of angles because different angle triples can describe the
    // same rotation.
    EXPECT_TRUE(engine::Approximately(t->Rotation(), engine::Quaternion::Euler(row.angles)));
  }
}

TEST_F(TransformOriginTest, RotateTurnsAboutTheOwnAxis) {
  Transform* t = SceneObject::Create("t")->Transform();
  t->SetEulerAngles({0, 0, 90});
  // With z already at 90 degrees the object's own x axis no longer matches the world's, so the two
  // kinds of turn give different results.
  TEO::rotateX(t, 90);
  // Putting the new turn on the right applies it in the object's own frame. The reverse order
  // would turn about the world axis.
  auto expected = engine::Quaternion::Euler(0, 0, 90) * engine::Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(engine::Approximately(t->Rotation(), expected));
}

TEST_F(TransformOriginTest, ResetParentMovesUnderTheParentAndResets) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->Transform()->SetPosition({3, 0, 0});
  parent->Transform()->SetLocalScale({2, 2, 2});
  Transform* t = SceneObject::Create("t")->Transform();
  // This earlier world position must be discarded. Keeping the world pose while changing parents
  // would fail the local checks below.
  t->SetPosition({9, 9, 9});
  TEO::ResetParent(t, parent->Transform(), {1, 0, 0});
  EXPECT_EQ(t->Parent(), parent->Transform());
  EXPECT_EQ(t->LocalPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(t->LocalScale(), Vector3::One());
  // The parent's scale applies to the local offset before its position is added: 3 + 2 * 1 = 5.
  EXPECT_TRUE(engine::Approximately(t->Position(), {5, 0, 0}));
}

// Every listed member has to raise the same error for a null pointer and for the transform of a
// destroyed object. The null parent in ResetParent and the null table in SetLayerByDic are not
// what raises in these calls: the missing transform is.
TEST_F(TransformOriginTest, MissingTransformRaises) {
  SceneObject* gone = SceneObject::Create("gone");
  engine::DestroyImmediate(gone);
  const std::function<void(Transform*)> calls[] = {
      [](Transform* t) { TEO::setX(t, 1); },
      [](Transform* t) { TEO::flipX(t); },
      [](Transform* t) { TEO::ResetParent(t, nullptr); },
      [](Transform* t) { TEO::getChilds(t); },
      [](Transform* t) { TEO::GetHierarchyPath(t); },
      [](Transform* t) { TEO::SetLayer(t, 3, 0); },
      [](Transform* t) { TEO::SetLayerByDic(t, nullptr); },
      [](Transform* t) { TEO::Dispose(t); },
  };
  for (Transform* missing : {static_cast<Transform*>(nullptr), gone->Transform()}) {
    for (const auto& call : calls) EXPECT_THROW(call(missing), engine::DestroyedObjectError);
  }
  // GetOrAddComponent is the exception: it answers null with null instead of raising.
  EXPECT_EQ(TEO::GetOrAddComponent<extensions_test::Probe>(nullptr), nullptr);
}

// The tree is Bag with the children Item and Label, and Icon below Item. Having a grandchild lets
// the tests tell a full walk from one that stops at direct children.
class HierarchyTest : public TransformOriginTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, before any scene object is created.
    TransformOriginTest::SetUp();
    bag = SceneObject::Create("Bag");
    item = SceneObject::Create("Item", bag);
    icon = SceneObject::Create("Icon", item);
    label = SceneObject::Create("Label", bag);
  }
  SceneObject *bag, *item, *icon, *label;
};

TEST_F(HierarchyTest, PathsAndActiveChildren) {
  // The path runs from the top object down to the given one, joined with slashes. A top-level
  // object gives just its own name.
  EXPECT_EQ(TEO::GetHierarchyPath(icon->Transform()), "Bag/Item/Icon");
  EXPECT_EQ(TEO::getHierarchyPath(bag->Transform()), "Bag");
  EXPECT_EQ(GameObjectExtends::getHierarchyPath(item), "Bag/Item");

  // Switching Item off removes its whole branch, so Icon is missing from the list although its own
  // flag is still on. The starting transform is included as the first entry.
  item->SetActive(false);
  auto childs = TEO::getChilds(bag->Transform());
  ASSERT_EQ(childs.size(), 2u);
  EXPECT_EQ(childs[0], bag->Transform());
  EXPECT_EQ(childs[1], label->Transform());
}

TEST_F(HierarchyTest, LayerSaveKeepsTheFirstLayersAndRestores) {
  item->SetLayer(2);
  icon->SetLayer(3);
  TEO::LayerTable saved;
  // The first call records the layers 0, 2, 3 and 0 before overwriting them with 5. The second
  // must not replace those entries, or a later restore would bring back 5 instead of the
  // originals.
  TEO::SetLayerAndSaveDic(bag->Transform(), 5, &saved);
  TEO::SetLayerAndSaveDic(bag->Transform(), 8, &saved);
  EXPECT_EQ(icon->Layer(), 8);
  // The table is keyed by the instance id of the transform, so a lookup by the scene object's id
  // would be wrong.
  EXPECT_EQ(saved.at(static_cast<int>(icon->Transform()->InstanceId())), 3);

  // This object joins after the layers were saved, so the table does not know it.
  SceneObject* added = SceneObject::Create("added", bag);
  added->SetLayer(8);
  TEO::SetLayerByDic(bag->Transform(), &saved);
  EXPECT_EQ(bag->Layer(), 0);
  EXPECT_EQ(item->Layer(), 2);
  EXPECT_EQ(icon->Layer(), 3);
  EXPECT_EQ(added->Layer(), 8);  // no entry: keeps its layer
  // Restoring neither adds an entry for the new object nor clears the table, which still holds the
  // four original nodes.
  EXPECT_EQ(saved.size(), 4u);
}

TEST_F(HierarchyTest, IgnoredLayerIsKeptButItsChildrenChange) {
  item->SetActive(false);  // inactive nodes are walked too
  item->SetLayer(4);
  // The third argument names a layer to leave alone. Item is on 4 and keeps it, but the walk still
  // goes down to Icon.
  TEO::SetLayer(bag->Transform(), 6, 4);
  EXPECT_EQ(item->Layer(), 4);
  EXPECT_EQ(icon->Layer(), 6);
  EXPECT_EQ(label->Layer(), 6);

  std::vector<std::string> visited;
  // The predicate decides per node and does not prune: Item is refused, yet Icon below it is
  // visited. The callback runs for accepted nodes, parents before children and siblings in order.
  TEO::SetLayer(bag->Transform(), 7, [](Transform* t) { return t->GetSceneObject()->Name() != "Item"; },
                [&](Transform* t) { visited.push_back(t->GetSceneObject()->Name()); });
  EXPECT_EQ(visited, (std::vector<std::string>{"Bag", "Icon", "Label"}));

  // The layer name must be registered before the overload that takes a name can resolve it.
  engine::LayerNames::Set(9, "Effects");
  TEO::SetLayer(icon->Transform(), "Effects");
  EXPECT_EQ(icon->Layer(), 9);
}

TEST_F(HierarchyTest, DisposeChildrenWaitsForTheEndOfTheFrame) {
  // The Ref is taken before disposal because it reads as null once its object is gone, which a raw
  // pointer cannot report.
  engine::Ref<SceneObject> first(item);
  TEO::DisposeChildren(bag->Transform());
  // Disposal is queued, so both children are still attached until a frame has run. Code that
  // counts children straight after the call sees the old number.
  EXPECT_EQ(bag->ChildCount(), 2);
  Frame();
  EXPECT_EQ(bag->ChildCount(), 0);
  EXPECT_EQ(first.Get(), nullptr);
}

TEST(TransformOriginMembers, CountWithTheConstructor) {
  std::set<std::string_view> names(TEO::kMemberNames.begin(), TEO::kMemberNames.end());
  // A set drops duplicates, so equal sizes mean that no member name is listed twice.
  EXPECT_EQ(names.size(), TEO::kMemberNames.size());
  // The number of binding entries is pinned, so adding or removing one means changing this value
  // too.
  EXPECT_EQ(extensions::kTransformExtensionOriginBindingEntries, 78);
}

}  // namespace
