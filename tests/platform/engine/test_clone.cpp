// Live cloning of scene-object subtrees, and templates as inactive live objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/clone.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

struct Linked : Component {
  int count = 0;
  std::string label;
  Ref<SceneObject> target;
  Ref<Component> buddy;
  std::vector<Ref<SceneObject>> list;
  int hidden = 0;  // not a field: copied by the type's hook
  int countAtCreate = -1;
  int created = 0;

 protected:
  void OnCreate() override {
    countAtCreate = count;
    ++created;
  }
};

struct Unregistered : Component {};

class CloneTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ComponentRegistry::Register<Linked>("Linked")
        .Field("count", &Linked::count)
        .Field("label", &Linked::label)
        .Field("target", &Linked::target)
        .Field("buddy", &Linked::buddy)
        .Field("list", &Linked::list)
        .Copy([](const Linked& from, Linked& to, const CloneMap&) { to.hidden = from.hidden; });
  }
};

TEST_F(CloneTest, CopiesTheSubtreeInItsCurrentState) {
  SceneObject* outside = SceneObject::Create("outside");
  SceneObject* root = SceneObject::Create("root");
  root->SetTag("Player");
  root->SetLayer(5);
  root->Transform()->SetLocalPosition({1, 2, 3});
  SceneObject* arm = SceneObject::Create("arm", root);
  arm->Transform()->SetLocalEulerAngles({0, 0, 90});
  arm->Transform()->SetLocalScale({2, 2, 2});
  SceneObject* hand = SceneObject::Create("hand", arm);
  hand->SetActive(false);
  auto* a = root->Add<Linked>();
  a->count = 7;
  a->label = "brain";
  a->hidden = 42;
  a->target = hand;       // inside: remapped
  a->list = {arm, outside};  // one inside, one outside
  auto* b = arm->Add<Linked>();
  b->buddy = a;           // a component inside
  b->target = outside;    // outside: kept
  b->SetEnabled(false);
  root->Add<Unregistered>();

  SceneObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(log().Contains("unregistered type has no copy"));
  EXPECT_EQ(copy->Name(), "root");
  EXPECT_EQ(copy->Tag(), "Player");
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->Transform()->LocalPosition(), Vector3(1, 2, 3));
  SceneObject* copyArm = copy->FindByPath("arm");
  SceneObject* copyHand = copy->FindByPath("arm/hand");
  ASSERT_TRUE(copyArm && copyHand);
  EXPECT_NE(copyArm, arm);
  EXPECT_LT(Vector3::Distance(copyArm->Transform()->LocalEulerAngles(), {0, 0, 90}), 1e-3f);
  EXPECT_EQ(copyArm->Transform()->LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(copyHand->ActiveSelf());
  EXPECT_TRUE(copy->ActiveInHierarchy());

  auto* ca = copy->Get<Linked>();
  auto* cb = copyArm->Get<Linked>();
  ASSERT_TRUE(ca && cb);
  EXPECT_EQ(copy->Get<Unregistered>(), nullptr);
  EXPECT_EQ(ca->count, 7);
  EXPECT_EQ(ca->countAtCreate, 7);  // fields were in place before creation
  EXPECT_EQ(ca->label, "brain");
  EXPECT_EQ(ca->hidden, 42);
  EXPECT_EQ(ca->target.Get(), copyHand);
  ASSERT_EQ(ca->list.size(), 2u);
  EXPECT_EQ(ca->list[0].Get(), copyArm);
  EXPECT_EQ(ca->list[1].Get(), outside);
  EXPECT_EQ(cb->buddy.Get(), ca);
  EXPECT_EQ(cb->target.Get(), outside);
  EXPECT_FALSE(cb->Enabled());
  EXPECT_EQ(cb->created, 1);  // created on an active object although disabled
  EXPECT_EQ(a->target.Get(), hand);  // the original is untouched
}

TEST_F(CloneTest, PlacementAndActiveFlagsFollowTheNewParent) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->Transform()->SetLocalPosition({10, 0, 0});
  SceneObject* holder = SceneObject::Create("holder");
  holder->Transform()->SetLocalPosition({0, 5, 0});
  SceneObject* child = SceneObject::Create("child", holder);
  child->Transform()->SetLocalPosition({1, 0, 0});

  // Local placement relative to the new parent, or the world placement.
  EXPECT_EQ(Instantiate(child, parent, false)->Transform()->LocalPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(Instantiate(child, parent, true)->Transform()->Position(), Vector3(1, 5, 0));
  EXPECT_EQ(Instantiate(child)->Transform()->Position(), Vector3(1, 5, 0));
  EXPECT_EQ(Instantiate(child, Vector3(0, 0, 9), Quaternion::Identity(), parent)->Transform()->Position(),
            Vector3(0, 0, 9));

  // An inactive original gives an inactive copy; an active one under an
  // inactive parent is active itself but not in the hierarchy.
  child->SetActive(false);
  SceneObject* off = Instantiate(child);
  EXPECT_FALSE(off->ActiveSelf());
  child->SetActive(true);
  parent->SetActive(false);
  SceneObject* under = Instantiate(child, parent);
  EXPECT_TRUE(under->ActiveSelf());
  EXPECT_FALSE(under->ActiveInHierarchy());

  // UI rectangles keep their kind and layout data.
  SceneObject* panel = SceneObject::Create<UIRect>("panel");
  UIRect* rect = UIRect::Of(panel);
  rect->SetAnchors({0, 0}, {1, 0.5f});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({-20, 30});
  rect->SetAnchoredPosition({4, 5});
  UIRect* copied = UIRect::Of(Instantiate(panel, panel));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->AnchorMax(), Vector2(1, 0.5f));
  EXPECT_EQ(copied->Pivot(), Vector2(0, 1));
  EXPECT_EQ(copied->SizeDelta(), Vector2(-20, 30));
  EXPECT_EQ(copied->AnchoredPosition(), Vector2(4, 5));

  EXPECT_EQ(Instantiate(nullptr), nullptr);
  DestroyImmediate(holder);
  EXPECT_EQ(Instantiate(child), nullptr);
  EXPECT_TRUE(log().Contains("can't clone"));
}

TEST_F(CloneTest, TemplateIsAnInactiveLiveObjectThatClonesLive) {
  Scenes::Register("main", R"({"objects": [{"name": "camera"}]})");
  Scenes::Load("main");
  auto t = Template::FromJson(R"({"name": "enemy", "components": [{"type": "Linked", "count": 3}],
                                  "children": [{"name": "eye", "active": false}]})");
  ASSERT_TRUE(t);
  SceneObject* stored = t->Object();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->ActiveSelf());  // its own flag as described...
  EXPECT_FALSE(stored->ActiveInHierarchy());  // ...under an inactive holder
  EXPECT_EQ(stored->Get<Linked>()->created, 0);  // no lifecycle of the stored object runs
  EXPECT_EQ(Scenes::FindFirstActive("enemy"), nullptr);
  for (const Scene& scene : Scenes::Loaded()) {
    for (SceneObject* r : scene.Roots()) EXPECT_NE(r, stored->Root());
  }

  // A clone is a copy of the live object as it is now.
  stored->Get<Linked>()->count = 9;
  SceneObject* clone = t->Clone();
  EXPECT_EQ(clone->Get<Linked>()->count, 9);
  EXPECT_EQ(clone->Get<Linked>()->created, 1);
  EXPECT_FALSE(clone->FindByPath("eye")->ActiveSelf());
  EXPECT_EQ(Scenes::FindFirstActive("enemy"), clone);

  // Scene loads leave it alone; the last copy of the template takes it along.
  Scenes::Load("main");
  EXPECT_EQ(t->Object(), stored);
  Ref<SceneObject> held = stored;
  t.reset();
  EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
}  // namespace engine
