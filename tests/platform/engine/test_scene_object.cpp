/*
 * Exercises scene objects and their components: sibling order, lookup by name, path and type,
 * activation, layers, reparenting, teardown and scene membership. Each test builds its objects
 * with SceneObject::Create and checks the result directly or through the shared Journal. The
 * recorder components write entries such as "leaf.enable" to that journal, so a test can compare
 * the exact order of callbacks with an expected list. Entries pile up until cleared, so a test
 * must either clear the journal after building its objects or expect those first entries too.
 */
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "tests/platform/engine/lifecycle_recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::QuietRecorder;
using testing::Recorder;

class SceneObjectTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is shared by the tests, so entries left by an earlier one would break the exact
    // list comparisons below.
    Journal().clear();
  }
  // Reduces objects to their names in the same order, so that a failed comparison prints readable
  // text instead of pointers.
  std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->Name());
    return out;
  }
};

// Base and Derived give the type lookups a real inheritance pair, while Other is unrelated to both
// and must not match a search for Base.
struct Base : Component {
  Base() : Component(StepMask::None) {}
};
struct Derived : Base {};
struct Other : Component {
  Other() : Component(StepMask::None) {}
};

TEST_F(SceneObjectTest, ChildrenKeepOrderAndSiblingIndex) {
  auto* root = SceneObject::Create("root");
  for (const char* n : {"a", "b", "c", "d"}) SceneObject::Create(n, root);
  EXPECT_EQ(Names(root->Children()), (std::vector<std::string>{"a", "b", "c", "d"}));

  // The cases build on each other, so their order matters: a b c d becomes d a b c, then a b d c,
  // b d c a and finally c b d a. An index past the end (99) clamps to the last place and a
  // negative one (-5) to the first.
  struct Case {
    const char* child;
    int index;
    std::vector<std::string> order;
  } cases[] = {
      {"d", 0, {"d", "a", "b", "c"}},
      {"d", 2, {"a", "b", "d", "c"}},
      {"a", 99, {"b", "d", "c", "a"}},
      {"c", -5, {"c", "b", "d", "a"}},
  };
  for (const auto& c : cases) {
    root->FindChild(c.child)->SetSiblingIndex(c.index);
    EXPECT_EQ(Names(root->Children()), c.order) << c.child << " -> " << c.index;
  }
  EXPECT_EQ(root->FindChild("d")->SiblingIndex(), 2);
  root->FindChild("c")->SetAsLastSibling();
  // Moving "c" to the end turns c b d a into b d a c, so index 3 is "c" and both 4 and -1 are out
  // of range.
  EXPECT_EQ(root->Child(3)->Name(), "c");
  EXPECT_EQ(root->Child(4), nullptr);
  EXPECT_EQ(root->Child(-1), nullptr);
}

TEST_F(SceneObjectTest, FindsByNameAndPath) {
  auto* root = SceneObject::Create("root");
  auto* a = SceneObject::Create("a", root);
  auto* b = SceneObject::Create("b", a);
  auto* b2 = SceneObject::Create("b", a);
  SceneObject::Create("c", b2);
  // Empty path segments are skipped, which is why "/a/b/" and "a//b" still match. "a/b/c" fails
  // although the second "b" has a "c", because the search doesn't go back to try another sibling
  // of the same name. The start object's own name is not part of the path.
  struct Case {
    const char* path;
    SceneObject* expected;
  } cases[] = {
      {"a", a},        {"a/b", b},    {"/a/b/", b},     {"a//b", b}, {"a/b/c", nullptr},  // first "b" wins
      {"a/x", nullptr}, {"", nullptr}, {"root", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(root->FindByPath(c.path), c.expected) << c.path;
  EXPECT_EQ(a->FindChild("b"), b);
  EXPECT_EQ(root->FindChild("b"), nullptr);  // direct children only
  EXPECT_EQ(root->Transform()->Find("a/b"), b->Transform());
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsAncestors) {
  auto* root = SceneObject::Create("root");
  auto* mid = SceneObject::Create("mid", root);
  auto* leaf = SceneObject::Create("leaf", mid);
  leaf->Add<Recorder>("leaf", StepMask::Frame | StepMask::Late);
  // Lets the start-up callbacks and the first steps happen now, so that clearing the journal
  // leaves just the effects of the switches below.
  Frame();
  Journal().clear();

  root->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  Frame();
  // The frame that ran while "leaf" was inactive adds neither "leaf.frame" nor "leaf.late".
  EXPECT_EQ(Journal(), (std::vector<std::string>{"leaf.disable"}));

  Journal().clear();
  // "leaf" is already inactive through "root", so switching "mid" off must not report a second
  // disable.
  mid->SetActive(false);
  root->SetActive(true);  // mid still off: nothing wakes up
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(Journal().empty());
  mid->SetActive(true);
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"leaf.enable", "leaf.frame", "leaf.late"}));
}

TEST_F(SceneObjectTest, ChildCreatedUnderInactiveParentIsInactive) {
  auto* root = SceneObject::Create("root");
  root->SetActive(false);
  auto* child = SceneObject::Create("child", root);
  child->Add<QuietRecorder>("c");
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(Journal().empty());  // creation waits for activation
  // Both callbacks run inside SetActive; no frame is needed between the switch and the check.
  root->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.create", "c.enable"}));
}

TEST_F(SceneObjectTest, ComponentsMatchByTypeIncludingBaseTypes) {
  auto* o = SceneObject::Create("o");
  auto* d = o->Add<Derived>();
  EXPECT_EQ(o->Get<Base>(), d);
  EXPECT_EQ(o->Get<Derived>(), d);
  EXPECT_EQ(o->Get<Other>(), nullptr);
  EXPECT_EQ(o->Get<Transform>(), o->Transform());
  EXPECT_EQ(o->Get<Component>(), o->Transform());  // the transform comes first
  auto* b = o->Add<Base>();
  // Matches come back in the order they were added, with the derived component counting as a Base.
  EXPECT_EQ(o->GetAll<Base>(), (std::vector<Base*>{d, b}));
  // The transform counts as a component: one transform, "d" and "b" make three.
  EXPECT_EQ(o->ComponentCount(), 3);
  DestroyImmediate(d);
  EXPECT_EQ(o->Get<Base>(), b);
  EXPECT_EQ(d->Get<Base>(), b);  // still reachable this frame through the raw pointer
}

TEST_F(SceneObjectTest, SearchInChildrenAndParentsHonoursIncludeInactive) {
  auto* root = SceneObject::Create("root");
  auto* off = SceneObject::Create("off", root);
  auto* deep = SceneObject::Create("deep", off);
  auto* on = SceneObject::Create("on", root);
  auto* inOff = deep->Add<Base>();
  auto* inOn = on->Add<Derived>();
  off->SetActive(false);

  // "off" is the first child of "root", so with inactive objects included the search meets inOff
  // before inOn and finds two. Without them it skips the whole "off" subtree and finds inOn alone.
  struct Case {
    bool includeInactive;
    Base* first;
    size_t all;
  } cases[] = {{false, inOn, 1}, {true, inOff, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(root->GetInChildren<Base>(c.includeInactive), c.first);
    EXPECT_EQ(root->GetAllInChildren<Base>(c.includeInactive).size(), c.all);
  }
  // From an inactive object, only include-inactive finds anything.
  EXPECT_EQ(deep->GetInChildren<Base>(), nullptr);
  EXPECT_EQ(deep->GetInChildren<Base>(true), inOff);

  auto* top = root->Add<Other>();
  EXPECT_EQ(deep->GetInParents<Other>(), top);  // inactive objects on the way are skipped
  EXPECT_EQ(deep->GetInParents<Base>(), nullptr);
  // The upward search starts at the object itself: inOff sits on "deep", which is inactive through
  // "off".
  EXPECT_EQ(deep->GetInParents<Base>(true), inOff);
  root->SetActive(false);
  EXPECT_EQ(deep->GetInParents<Other>(), nullptr);
  EXPECT_EQ(deep->GetInParents<Other>(true), top);
}

TEST_F(SceneObjectTest, LayersAndTags) {
  auto* o = SceneObject::Create("o");
  EXPECT_EQ(o->Tag(), "Untagged");
  o->SetTag("Player");
  EXPECT_TRUE(o->CompareTag("Player"));
  EXPECT_EQ(LayerNames::Name(0), "Default");
  EXPECT_EQ(LayerNames::IndexOf("UI"), 5);
  LayerNames::Set(8, "Barrier");
  EXPECT_EQ(LayerNames::IndexOf("Barrier"), 8);
  // An unknown name adds no bit: "Barrier" gives 256 and "Default" gives 1, so the mask is 257.
  EXPECT_EQ(LayerNames::Mask({"Barrier", "Default", "nope"}), (1u << 8) | 1u);
  EXPECT_EQ(LayerNames::IndexOf(""), -1);
  EXPECT_EQ(LayerNames::Name(32), "");

  // Valid layers are 0 to 31. A value just outside either end is logged and leaves the layer as it
  // was, here still 0.
  for (int bad : {-1, 32}) {
    o->SetLayer(bad);
    EXPECT_EQ(o->Layer(), 0);
  }
  EXPECT_TRUE(log().Contains(LogLevel::Error, "outside 0..31"));
  o->SetLayer(31);
  EXPECT_EQ(o->Layer(), 31);
  // Layer names are global state, so a reset has to drop the ones a test has set.
  ResetForTests();
  EXPECT_EQ(LayerNames::IndexOf("Barrier"), -1);
}

TEST_F(SceneObjectTest, ReparentingRefusesCyclesAndDyingObjects) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b", a);
  auto* c = SceneObject::Create("c", b);
  // "c" is a grandchild of "a", so this would close a loop. A refused move returns false and
  // leaves the parent unchanged.
  EXPECT_FALSE(a->SetParent(c));
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(c->SetParent(nullptr));
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_EQ(b->ChildCount(), 0);
  // A detached object joins the end of the root list.
  EXPECT_EQ(SceneObject::Roots().back(), c);

  // While "a" is being torn down nothing may join or leave it.
  auto* d = SceneObject::Create("d");
  bool refusedJoin = false, refusedLeave = false;
  // The listener runs inside DestroyImmediate, while "a" is being torn down, so its reference
  // captures are still valid. Moves in and out both return false, and Create with "a" as parent
  // still makes an object, but without a parent.
  a->AddDestroyListener([&] {
    refusedJoin = !d->SetParent(a);
    refusedLeave = !b->SetParent(nullptr);
    EXPECT_EQ(SceneObject::Create("late", a)->Parent(), nullptr);
  });
  DestroyImmediate(a);
  EXPECT_TRUE(refusedJoin);
  EXPECT_TRUE(refusedLeave);
  EXPECT_FALSE(d->IsDestroyed());
  EXPECT_TRUE(b->IsDestroyed());
}

TEST_F(SceneObjectTest, MovingUnderAnInactiveParentDisables) {
  auto* off = SceneObject::Create("off");
  off->SetActive(false);
  auto* o = SceneObject::Create("o");
  o->Add<QuietRecorder>("q");
  Journal().clear();
  o->SetParent(off);
  EXPECT_FALSE(o->ActiveInHierarchy());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"q.disable"}));
  o->SetParent(nullptr);
  // The journal wasn't cleared in between, so the list holds both moves, and each took effect
  // inside SetParent.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"q.disable", "q.enable"}));
}

TEST_F(SceneObjectTest, DestroyRunsTeardownInDocumentedOrder) {
  auto* root = SceneObject::Create("root");
  auto* a = SceneObject::Create("a", root);
  auto* a1 = SceneObject::Create("a1", a);
  auto* b = SceneObject::Create("b", root);
  root->Add<QuietRecorder>("root");
  a->Add<QuietRecorder>("a");
  a1->Add<QuietRecorder>("a1");
  b->Add<QuietRecorder>("b1");
  b->Add<QuietRecorder>("b2");
  for (auto* o : {root, a, a1, b}) {
    // Captures "o" by value because the loop variable changes with each pass. The "+" shows that
    // the recorder can still be found after its own destroy callback has run.
    o->AddDestroyListener([o] {
      // Components are still there while listeners run.
      Journal().push_back(o->Name() + ".listener" + (o->Get<QuietRecorder>() ? "+" : "-"));
    });
  }
  Journal().clear();
  DestroyImmediate(root);
  // Teardown takes two passes. The first disables the whole tree, parents before children. The
  // second destroys children before parents, and for each object runs the destroy callbacks of its
  // components before its listener: "b1.destroy", "b2.destroy", then "b.listener+".
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "root.disable", "a.disable", "a1.disable", "b1.disable", "b2.disable",
                           "a1.destroy", "a1.listener+", "a.destroy", "a.listener+", "b1.destroy",
                           "b2.destroy", "b.listener+", "root.destroy", "root.listener+"}));
  for (auto* o : {root, a, a1, b}) EXPECT_TRUE(o->IsDestroyed());
  EXPECT_TRUE(SceneObject::Roots().empty());
}

TEST_F(SceneObjectTest, DestroyListenersCanBeRemovedAndExceptionsAreLogged) {
  auto* o = SceneObject::Create("o");
  int calls = 0;
  int id = o->AddDestroyListener([&] { ++calls; });
  // This listener throws between two counting ones. With the first removed, a count of 1 proves
  // that the last still ran after the exception.
  o->AddDestroyListener([] { throw std::runtime_error("listener broke"); });
  o->AddDestroyListener([&] { ++calls; });
  o->RemoveDestroyListener(id);
  DestroyImmediate(o);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log().Contains(LogLevel::Exception, "listener broke"));
}

TEST_F(SceneObjectTest, DestroyingAComponentAloneAndTheTransformRefusal) {
  auto* o = SceneObject::Create("o");
  auto* q = o->Add<QuietRecorder>("q");
  Journal().clear();
  DestroyImmediate(q);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"q.disable", "q.destroy"}));
  EXPECT_EQ(o->Get<QuietRecorder>(), nullptr);
  // An object keeps its transform for life, so this request is logged as an error and changes
  // nothing.
  DestroyImmediate(o->Transform());
  EXPECT_FALSE(o->Transform()->IsDestroyed());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "transform can't be destroyed"));
}

TEST_F(SceneObjectTest, ComponentOnNeverActivatedObjectGetsNoCallbacks) {
  auto* o = SceneObject::Create("o");
  o->SetActive(false);
  // The component is added while the object is off, so it is never created or enabled, and
  // destruction owes it neither a disable nor a destroy callback.
  o->Add<QuietRecorder>("q");
  DestroyImmediate(o);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneObjectTest, RootsCarryTheirSceneAndChildrenFollowTheRoot) {
  // Roots made from here on get scene 3; a child reports the scene of its root.
  SceneObject::SetNewRootSceneId(3);
  auto* r = SceneObject::Create("r");
  auto* c = SceneObject::Create("c", r);
  EXPECT_EQ(c->SceneId(), 3);
  r->MoveToScene(4);
  EXPECT_EQ(c->SceneId(), 4);
  c->MoveToScene(9);  // not a root: refused
  EXPECT_EQ(c->SceneId(), 4);
  c->SetParent(nullptr);
  EXPECT_EQ(c->SceneId(), 4);  // keeps the scene it was in
}

}  // namespace
}  // namespace engine
