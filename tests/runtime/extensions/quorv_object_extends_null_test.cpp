// Missing targets across QuorvObjectExtends: the null-safe members give their
// neutral result and do nothing; the others raise the missing-object error.
#include <functional>
#include <set>
#include <string>

#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "tests/runtime/extensions/probe.h"

namespace {

using engine::Component;
using engine::SceneObject;
using engine::Transform;
using extensions::ComponentType;
using Q = QuorvObjectExtends;

// One missing target in its three handle kinds.
struct Missing {
  // The three handles belong to one object, or are all null. Their static types select the
  // overload under test, so com stays a plain Component even though it points to a derived one.
  SceneObject* go;
  Component* com;
  Transform* tran;
};

struct NullSafeCase {
  // The text serves only as the trace label of a failure. Some rows name a group of members
  // instead of a single one.
  const char* member;
  std::function<void(const Missing&)> call;  // asserts the neutral result itself
};

// The type is a valid one that can be added, so a null result in the rows below can come only from
// the missing target.
const ComponentType& ProbeType() { return ComponentType::Of<extensions_test::Probe>(); }

// The comparison is exact because a neutral result is assigned, not computed.
void ExpectZeros(float x, float y, float z) {
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
}

// Outs start non-zero so that "left alone" and "set to 0" differ.
#define READ2(expr)            \
  [](const Missing& m) {       \
    float x = 7, y = 7, z = 0; \
    expr;                      \
    ExpectZeros(x, y, z);      \
  }

// The argument may hold several statements: semicolons do not split macro arguments, and the
// commas all sit inside call parentheses. It must use the names m, x, y and z, which the macro
// declares. READ2 starts z at 0 instead of 7, because its members have no third out and
// ExpectZeros checks all three values.
#define READ3(expr)                    \
  [](const Missing& m) {               \
    float x = 7, y = 7, z = 7;         \
    expr;                              \
    ExpectZeros(x, y, z);              \
  }

// Each row runs twice, once with null handles and once with destroyed ones. A new null-safe member
// needs a row here, and one that raises belongs in kNotNullSafe. The table is built before any
// test starts, so its lambdas must not touch the engine until they are called.
const NullSafeCase kNullSafe[] = {
    {"IsNull", [](const Missing& m) {
       EXPECT_TRUE(Q::IsNull(m.go));
       EXPECT_TRUE(Q::IsNull(m.com));
     }},
    {"GetInstanceIDEx", [](const Missing& m) {
       // The neutral id is -1 rather than 0.
       EXPECT_EQ(Q::GetInstanceIDEx(m.go), -1);
       EXPECT_EQ(Q::GetInstanceIDEx(m.com), -1);
     }},
    {"GetComponentEx", [](const Missing& m) {
       EXPECT_EQ(Q::GetComponentEx(m.go, ProbeType()), nullptr);
       EXPECT_EQ(Q::GetComponentEx(m.com, ProbeType()), nullptr);
     }},
    {"AddComponentEx", [](const Missing& m) {
       EXPECT_EQ(Q::AddComponentEx(m.go, ProbeType()), nullptr);
       EXPECT_EQ(Q::AddComponentEx(m.com, ProbeType()), nullptr);
     }},
    {"GetOrAddComponent", [](const Missing& m) {
       EXPECT_EQ(Q::GetOrAddComponent(m.go, ProbeType()), nullptr);
       EXPECT_EQ(Q::GetOrAddComponent(m.tran, ProbeType()), nullptr);
       // The template form takes its type from the template argument instead of a ComponentType,
       // so it is a separate overload to check.
       EXPECT_EQ(Q::GetOrAddComponent<extensions_test::Probe>(m.go), nullptr);
     }},
    {"GetOrAddComponentEx", [](const Missing& m) {
       EXPECT_EQ(Q::GetOrAddComponentEx(m.go, ProbeType()), nullptr);
       EXPECT_EQ(Q::GetOrAddComponentEx(m.com, ProbeType()), nullptr);
     }},
    {"GetComponentsInChildrenEx", [](const Missing& m) {
       // The result is an optional: an empty one means that the target is missing, which callers
       // can tell apart from a live target with no matching components.
       EXPECT_FALSE(Q::GetComponentsInChildrenEx(m.go, ProbeType()).has_value());
       // Asking for inactive objects as well, by 1 or by true, does not change the answer for a
       // missing target.
       EXPECT_FALSE(Q::GetComponentsInChildrenEx(m.com, ProbeType(), 1).has_value());
       EXPECT_FALSE(Q::GetComponentsInChildrenEx(m.go, ProbeType(), true).has_value());
     }},
    {"ResetPRS", [](const Missing& m) {
       // All three handle kinds are called because each is resolved by its own overload or
       // conversion.
       Q::ResetPRS(m.go);
       Q::ResetPRS(m.com);
       Q::ResetPRS(m.tran);
     }},
    {"GetName", [](const Missing& m) {
       EXPECT_EQ(Q::GetName(m.go), "");
       EXPECT_EQ(Q::GetName(m.com), "");
     }},
    {"SetName", [](const Missing& m) {
       Q::SetName(m.go, "x");
       Q::SetName(m.com, "x");
     }},
    {"SetActive", [](const Missing& m) { Q::SetActive(m.com, false); }},
    {"RemoveAllChildren", [](const Missing& m) {
       Q::RemoveAllChildren(m.go);
       Q::RemoveAllChildren(m.com);
       Q::RemoveAllChildren(m.tran);
     }},
    {"GetPosition", READ3(Q::GetPosition(m.go, x, y, z); Q::GetPosition(m.com, x, y, z))},
    {"GetForward", READ3(Q::GetForward(m.go, x, y, z); Q::GetForward(m.com, x, y, z))},
    {"GetLocalPosition", READ3(Q::GetLocalPosition(m.go, x, y, z); Q::GetLocalPosition(m.com, x, y, z))},
    {"GetEulerAngles", READ3(Q::GetEulerAngles(m.go, x, y, z); Q::GetEulerAngles(m.com, x, y, z))},
    {"GetLocalEulerAngles", READ3(Q::GetLocalEulerAngles(m.go, x, y, z); Q::GetLocalEulerAngles(m.com, x, y, z))},
    {"GetScale", READ3(Q::GetScale(m.go, x, y, z); Q::GetScale(m.com, x, y, z))},
    {"GetLocalScale", READ3(Q::GetLocalScale(m.go, x, y, z); Q::GetLocalScale(m.com, x, y, z))},
    {"position setters", [](const Missing& m) {
       // There is no result to check in the setter rows. They rely on the no-throw check around
       // the call and on the bystander that the test inspects afterwards. Scene object and
       // component handles take turns to cover both kinds.
       Q::SetPosition(m.go, 1, 2, 3);
       Q::SetPosition(m.com, 1, 2, 3);
       Q::SetPositionX(m.go, 1);
       Q::SetPositionY(m.com, 1);
       Q::SetPositionZ(m.go, 1);
       Q::SetPositionXY(m.com, 1, 2);
       Q::SetLocalPosition(m.go, 1, 2, 3);
       Q::SetLocalPositionX(m.com, 1);
       Q::SetLocalPositionY(m.go, 1);
       Q::SetLocalPositionZ(m.com, 1);
     }},
    {"rotation and scale setters", [](const Missing& m) {
       Q::SetEulerAngles(m.go, 1, 2, 3);
       Q::SetEulerAnglesX(m.com, 1);
       Q::SetEulerAnglesY(m.go, 1);
       Q::SetEulerAnglesZ(m.com, 1);
       Q::SetLocalEulerAngles(m.com, 1, 2, 3);
       Q::SetLocalEulerAnglesX(m.go, 1);
       Q::SetLocalEulerAnglesY(m.com, 1);
       Q::SetLocalEulerAnglesZ(m.go, 1);
       Q::SetLocalScale(m.go, 2);
       Q::SetLocalScale(m.com, 1, 2, 3);
       Q::SetLocalScaleX(m.go, 1);
       Q::SetLocalScaleY(m.com, 1);
       Q::SetLocalScaleZ(m.go, 1);
     }},
    {"SyncTrans", [](const Missing& m) {
       // Both ends are missing here, and the second call swaps the handle kinds so that each
       // serves as source and as target.
       Q::SyncTrans(m.go, m.com);
       Q::SyncTrans(m.com, m.go);
     }},
    {"SetActivePosition", [](const Missing& m) {
       Q::SetActivePosition(m.go, 0);
       Q::SetActivePosition(m.com, 1);
       Q::SetActivePosition(m.tran, 0);
     }},
    {"GetActivePosition", [](const Missing& m) {
       // A missing target reports false, the same answer as a position that is not active.
       EXPECT_FALSE(Q::GetActivePosition(m.go, 0));
       EXPECT_FALSE(Q::GetActivePosition(m.com, 0));
       EXPECT_FALSE(Q::GetActivePosition(m.tran, 0));
     }},
    {"GetRectTransformAnchoredPosition",
     READ2(Q::GetRectTransformAnchoredPosition(m.go, x, y); Q::GetRectTransformAnchoredPosition(m.com, x, y);
           Q::GetRectTransformAnchoredPosition(m.tran, x, y))},
    {"GetRectTransformSizeDelta",
     READ2(Q::GetRectTransformSizeDelta(m.go, x, y); Q::GetRectTransformSizeDelta(m.com, x, y))},
    {"GetRectTransformWidthHeight",
     READ2(Q::GetRectTransformWidthHeight(m.go, x, y); Q::GetRectTransformWidthHeight(m.tran, x, y))},
    {"IsRectTransformContains", [](const Missing& m) {
       EXPECT_FALSE(Q::IsRectTransformContains(m.go, 0, 0));
       EXPECT_FALSE(Q::IsRectTransformContains(m.com, 0, 0));
       // The cast picks the UIRect overload, which a bare nullptr could not do among several
       // pointer types. Missing has no handle of this type, so the call tests null on both passes.
       EXPECT_FALSE(Q::IsRectTransformContains(static_cast<engine::UIRect*>(nullptr), 0, 0));
     }},
    {"UI rectangle setters", [](const Missing& m) {
       Q::SetAnchorPosition(m.go, 1, 2);
       Q::SetAnchorPositionX(m.com, 1);
       Q::SetAnchorPositionY(m.go, 1);
       Q::SetRectTransformSize(m.com, 1, 2);
       Q::SetRectTransformSizeX(m.go, 1);
       Q::SetRectTransformSizeY(m.com, 1);
     }},
};

// The live object fills the other role in calls that take two, so the missing one is the only
// possible cause of the error.
struct ThrowingCase {
  const char* member;
  std::function<void(const Missing&, SceneObject* live)> call;
};

// Two-object members appear once for each side, since either one may be missing. SetParent with a
// null parent transform is left out on purpose: it is a valid request to move to the top level and
// has its own test below.
const ThrowingCase kNotNullSafe[] = {
    {"SetParent (child scene object)", [](const Missing& m, SceneObject* live) { Q::SetParent(m.go, live); }},
    {"SetParent (child component)", [](const Missing& m, SceneObject* live) { Q::SetParent(m.com, live->Transform()); }},
    {"SetParent (parent scene object)", [](const Missing& m, SceneObject* live) { Q::SetParent(live, m.go); }},
    {"SetParent (parent component)", [](const Missing& m, SceneObject* live) { Q::SetParent(live, m.com); }},
    {"SetParentAndReset (child)", [](const Missing& m, SceneObject* live) { Q::SetParentAndReset(m.go, live); }},
    {"SetParentAndReset (parent)", [](const Missing& m, SceneObject* live) { Q::SetParentAndReset(live->Transform(), m.go); }},
    {"GetGameObject", [](const Missing& m, SceneObject*) { Q::GetGameObject(m.go); }},
    {"GetGameObject (transform)", [](const Missing& m, SceneObject*) { Q::GetGameObject(m.tran); }},
    {"GetGameObject (component)", [](const Missing& m, SceneObject*) { Q::GetGameObject(m.com); }},
    {"GetTransform", [](const Missing& m, SceneObject*) { Q::GetTransform(m.go); }},
    {"GetTransform (transform)", [](const Missing& m, SceneObject*) { Q::GetTransform(m.tran); }},
    {"GetTransform (component)", [](const Missing& m, SceneObject*) { Q::GetTransform(m.com); }},
    {"GetTag", [](const Missing& m, SceneObject*) { Q::GetTag(m.go); }},
    {"GetTag (transform)", [](const Missing& m, SceneObject*) { Q::GetTag(m.tran); }},
    {"GetTag (component)", [](const Missing& m, SceneObject*) { Q::GetTag(m.com); }},
    {"TransDistance (source)", [](const Missing& m, SceneObject* live) { Q::TransDistance(m.tran, live->Transform()); }},
    {"TransDistance (target)", [](const Missing& m, SceneObject* live) { Q::TransDistance(live->Transform(), m.tran); }},
    {"ForceRebuildLayoutImmediate", [](const Missing& m, SceneObject*) { Q::ForceRebuildLayoutImmediate(m.com); }},
    {"ForceRebuildLayoutImmediate (transform)", [](const Missing& m, SceneObject*) { Q::ForceRebuildLayoutImmediate(m.tran); }},
    {"UpdateMaterialsMainColor", [](const Missing& m, SceneObject*) { Q::UpdateMaterialsMainColor(m.go, 1, 2, 3); }},
    {"UpdateMaterialsMainColor (component)", [](const Missing& m, SceneObject*) { Q::UpdateMaterialsMainColor(m.com, 1, 2, 3); }},
    {"UpdateMaterialsColor", [](const Missing& m, SceneObject*) { Q::UpdateMaterialsColor(m.tran, "c", 1, 2, 3); }},
    {"ResetAnimation", [](const Missing& m, SceneObject*) { Q::ResetAnimation(nullptr, ""); }},
    {"TransDistance (point)", [](const Missing& m, SceneObject*) { Q::TransDistance(m.tran, 1, 2, 3); }},
};

class MissingTargetTest : public engine::testing::EngineTest {
 protected:
  // A destroyed object with a component; memory stays until the frame ends.
  Missing Destroyed() {
    // The handles are taken while the object is alive, and a single destroy call then makes all
    // three missing. They may be used only within the same frame.
    SceneObject* go = SceneObject::Create("gone");
    // Adding a component gives com a target other than the transform, so the two handles test
    // different things.
    Component* com = go->Add<extensions_test::Probe>();
    Transform* tran = go->Transform();
    engine::DestroyImmediate(go);
    return {go, com, tran};
  }
  static constexpr Missing kNull{nullptr, nullptr, nullptr};
};

TEST_F(MissingTargetTest, NullSafeMembersGiveNeutralResults) {
  // This live object shows that a call on a missing target does not land on some other object. Its
  // position is not the default, so a reset would be noticed as well as a move.
  SceneObject* bystander = SceneObject::Create("bystander");
  bystander->Transform()->SetLocalPosition({1, 2, 3});
  // The list is built once before the loop starts, so Destroyed() runs a single time and its
  // handles serve every row.
  for (const Missing& missing : {kNull, Destroyed()}) {
    for (const auto& c : kNullSafe) {
      // The lambdas hold their own expectations, and without this trace a failure in one would not
      // say which table row and pass it came from.
      SCOPED_TRACE(c.member);
      EXPECT_NO_THROW(c.call(missing));
    }
  }
  EXPECT_EQ(bystander->Transform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
  // The count is still the one the object was created with, so none of the add calls reached it.
  EXPECT_EQ(bystander->ComponentCount(), 1);
  EXPECT_TRUE(log().Entries().empty()) << "missing targets are not logged";
}

TEST_F(MissingTargetTest, OtherMembersRaiseTheMissingObjectError) {
  SceneObject* live = SceneObject::Create("live");
  for (const Missing& missing : {kNull, Destroyed()}) {
    for (const auto& c : kNotNullSafe) {
      SCOPED_TRACE(c.member);
      // The exact type matters: an error of another kind fails the row, as does a call that
      // returns.
      EXPECT_THROW(c.call(missing, live), engine::DestroyedObjectError);
    }
  }
  // SetParent has to raise before it changes anything, so the live object must come out of all the
  // failed calls without a parent.
  EXPECT_EQ(live->Parent(), nullptr);
}

TEST_F(MissingTargetTest, NullParentTransformMovesToTopLevelButDestroyedParentRaises) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  // The cast selects the Transform overload. Passing a null SceneObject or Component as the parent
  // raises instead, as the table above checks.
  Q::SetParent(child, static_cast<Transform*>(nullptr));
  EXPECT_EQ(child->Parent(), nullptr);

  // The child goes back under its parent so that the failed call below has a link it could break.
  child->SetParent(parent);
  SceneObject* gone = SceneObject::Create("gone");
  engine::DestroyImmediate(gone);
  // The transform of a destroyed object is not a null pointer, so it must raise and not be taken
  // as a request for the top level.
  EXPECT_THROW(Q::SetParent(child, gone->Transform()), engine::DestroyedObjectError);
  EXPECT_EQ(child->Parent(), parent);
}

TEST_F(MissingTargetTest, IsNullOfLiveAndPlainValues) {
  SceneObject* go = SceneObject::Create("live");
  int plain = 0;
  EXPECT_FALSE(Q::IsNull(go));
  EXPECT_FALSE(Q::IsNull(go->Transform()));
  // IsNull also accepts pointers to values the engine does not manage, and for those only the
  // pointer itself counts.
  EXPECT_FALSE(Q::IsNull(&plain));
  EXPECT_TRUE(Q::IsNull(static_cast<int*>(nullptr)));
  // The bare literal has no pointee type, so it needs to be accepted separately from the typed
  // null above.
  EXPECT_TRUE(Q::IsNull(nullptr));
}

TEST(QuorvObjectExtendsMembers, NamesAreUniqueAndCountWithTheConstructor) {
  std::set<std::string_view> names(Q::kMemberNames.begin(), Q::kMemberNames.end());
  // A set drops duplicates, so equal sizes mean that no name is listed twice.
  EXPECT_EQ(names.size(), Q::kMemberNames.size());
  // The number is written out, so adding or removing a binding entry fails this test until it is
  // updated here as well.
  EXPECT_EQ(extensions::kQuorvObjectExtendsBindingEntries, 77);
}

}  // namespace
