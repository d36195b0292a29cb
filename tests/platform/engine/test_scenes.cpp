/*
 * Exercises scenes and templates built from JSON text. A description passes two gates: registering
 * a scene or making a template checks its shape, while loading or cloning resolves component
 * types, fields, layer names, references and assets. A fault at either gate gives an error naming
 * its place in the text, and nothing is built. The Probe component is registered with one setter
 * per field and notes when its creation callback ran, which shows whether fields were filled in
 * first. Later tests cover the component registry, scene replacement, searches and clone
 * placement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/testing.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_assets.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// Names of the objects whose Probe has run OnCreate, in that order. It is global because the
// loader makes the probes itself, and SetUp empties it for each test.
std::vector<std::string> g_created;

// Target component for descriptions, with members of many types so that the conversion from JSON
// is tried for each kind: numbers, text, vectors, a color, a list, references and an asset.
struct Probe : Component {
  int count = 0;
  float speed = 0;
  std::string label;
  Vector3 dir;
  Color tint;
  std::vector<int> list;
  bool flag = false;
  Ref<SceneObject> target;
  Ref<SceneObject> self;
  Ref<Component> buddy;
  std::shared_ptr<Sprite> icon;
  // Copy of "count" taken in OnCreate; -1 means that OnCreate hasn't run.
  int countAtCreate = -1;

 protected:
  void OnCreate() override {
    countAtCreate = count;
    g_created.push_back(Name());
  }
};

// A component without fields, used as a reference target and as a type that searches must tell
// apart from Probe.
struct Other : Component {};

class ScenesTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Scene registrations and loaded scenes are global, so they are reset both before and after
    // each test.
    Scenes::ResetForTests();
    g_created.clear();
    // Binds JSON member names to Probe members. "twice" has no member of its own: its setter reads
    // an integer and stores double the value in "count", so 4 gives 8.
    ComponentRegistry::Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("dir", &Probe::dir)
        .Field("tint", &Probe::tint)
        .Field("list", &Probe::list)
        .Field("target", &Probe::target)
        .Field("self", &Probe::self)
        .Field("buddy", &Probe::buddy)
        .Field("icon", &Probe::icon)
        .Field("twice", [](Probe& p, const nlohmann::json& v) { p.count = 2 * ReadField<int>(v); });
    ComponentRegistry::Register<Other>("Other");
  }
  void TearDown() override {
    // Scenes go first, while the engine that the base class tears down is still there.
    Scenes::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(ScenesTest, ShapeErrorsRefuseTheWholeText) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text breaks one rule of shape. The expected string is matched as a part of the message,
  // and where it begins with a path such as objects[0].children[0].tag it also checks that the
  // fault is placed correctly.
  const Case cases[] = {
      {"{\"objects\": [", "malformed JSON"},
      {"[]", "must be a JSON object"},
      {"{\"objects\": {}}", "objects: must be an array"},
      {"{\"objets\": []}", "unknown scene member"},
      {"{\"objects\": [{\"name\": 3}]}", "objects[0].name: must be a string"},
      {"{\"objects\": [{\"layer\": 32}]}", "objects[0].layer: must be 0..31"},
      {"{\"objects\": [{\"active\": 1}]}", "objects[0].active"},
      {"{\"objects\": [{\"childern\": []}]}", "objects[0].childern: unknown object member"},
      {"{\"objects\": [{\"components\": [{\"count\": 1}]}]}", "objects[0].components[0]: a component needs"},
      {"{\"objects\": [{\"transform\": {\"position\": [1, 2]}}]}", "objects[0].transform.position"},
      {"{\"objects\": [{\"transform\": {\"skew\": [1, 2, 3]}}]}", "unknown transform member"},
      {"{\"objects\": [{\"children\": [{\"tag\": false}]}]}", "objects[0].children[0].tag"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSceneDescription(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }

  // Wraps an empty object in one more level of "children" than kMaxDescriptionDepth, so the text
  // is valid JSON and fails on depth alone.
  std::string deep = "{}";
  for (int i = 0; i < kMaxDescriptionDepth + 1; ++i) deep = "{\"children\": [" + deep + "]}";
  std::string error;
  EXPECT_FALSE(ParseObjectDescription(deep, &error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos);

  // A refused text keeps the earlier registration.
  ASSERT_TRUE(Scenes::Register("s", R"({"objects": [{"name": "kept"}]})"));
  EXPECT_FALSE(Scenes::Register("s", "{"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "scene \"s\" refused"));
  // Loading "s" must still build the first text, which shows that the failed Register did not
  // overwrite it.
  Scenes::Load("s");
  EXPECT_NE(Scenes::FindFirstActive("kept"), nullptr);
}

TEST_F(ScenesTest, LoadBuildsTheTreeAndSetsFieldsBeforeCreation) {
  // Layer names are looked up when the scene loads, so "Heroes" must have its number before Load;
  // "layer" accepts a name or a number.
  LayerNames::Set(8, "Heroes");
  ASSERT_TRUE(Scenes::Register("main", R"({
    "objects": [
      {"name": "Root", "tag": "Player", "layer": "Heroes",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Probe", "count": 7, "speed": 0.1, "label": "你好",
                       "dir": [0, 1, 0], "tint": [1, 0.5, 0], "list": [3, 2, 1]}],
       "children": [
         {"name": "A", "layer": 5, "components": [{"type": "Probe", "twice": 4}]},
         {"name": "Off", "active": false, "components": [{"type": "Probe"}]}
       ]},
      {"name": "Second", "components": [{"type": "Other"}]}
    ]})"));
  Scene scene = Scenes::Load("main");
  EXPECT_EQ(Scenes::Active(), scene);
  EXPECT_EQ(scene.Name(), "main");

  auto roots = scene.Roots();
  ASSERT_EQ(roots.size(), 2u);
  SceneObject* root = roots[0];
  EXPECT_EQ(root->Name(), "Root");
  EXPECT_EQ(root->Tag(), "Player");
  EXPECT_EQ(root->Layer(), 8);
  EXPECT_EQ(root->Transform()->LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(Approximately(root->Transform()->LocalEulerAngles(), Vector3{0, 90, 0}));
  EXPECT_EQ(root->Transform()->LocalScale(), (Vector3{2, 2, 2}));
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->Child(0)->Name(), "A");
  EXPECT_EQ(root->Child(0)->Layer(), 5);
  EXPECT_FALSE(root->Child(1)->ActiveSelf());

  auto* p = root->Get<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  // The JSON number is narrowed to float, so it equals 0.1f exactly and not the double 0.1.
  EXPECT_EQ(p->speed, 0.1f);
  EXPECT_EQ(p->label, "你好");
  EXPECT_EQ(p->dir, (Vector3{0, 1, 0}));
  // Three numbers are enough for a color; alpha then defaults to 1.
  EXPECT_EQ(p->tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(p->list, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(p->countAtCreate, 7);  // fields were set before creation ran
  EXPECT_EQ(root->Child(0)->Get<Probe>()->count, 8);
  // Custom setters such as "twice" also run before OnCreate, which already sees 2 * 4 = 8.
  EXPECT_EQ(root->Child(0)->Get<Probe>()->countAtCreate, 8);
  // Creation runs parent first; the inactive child waits until it is switched on.
  EXPECT_EQ(g_created, (std::vector<std::string>{"Root", "A"}));
  EXPECT_NE(roots[1]->Get<Other>(), nullptr);
}

TEST_F(ScenesTest, BadInputGivesOneErrorNamingThePlaceAndLoadsNothing) {
  ASSERT_TRUE(Scenes::Register("good", R"({"objects": [{"name": "keep-me"}]})"));
  Scenes::Load("good");
  struct Case {
    const char* component;  // the faulty component of objects[0].children[0]
    const char* error;
  };
  // These texts have the right shape, so Register accepts them and the fault shows up in Load. For
  // example, 4294967296 is 2^32, a proper integer that doesn't fit an int, and therefore gets a
  // different message from "seven".
  const Case cases[] = {
      {R"({"type": "Missing"})", "components[1]: unknown component type \"Missing\""},
      {R"({"type": "Probe", "count": "seven"})", "components[1].count: expected an integer"},
      {R"({"type": "Probe", "count": 4294967296})", "components[1].count: integer out of range"},
      {R"({"type": "Probe", "nope": 1})", "components[1].nope: unknown field"},
      {R"({"type": "Probe", "target": {"object": "O/nowhere"}})", "components[1].target: no object at path \"O/nowhere\""},
      {R"({"type": "Probe", "target": {"component": "O"}})", "components[1].target: expected an object reference"},
      {R"({"type": "Probe", "buddy": {"component": "O", "type": "Probe"}})", "components[1].buddy: no \"Probe\" component"},
      {R"({"type": "Probe", "icon": {"asset": "ui/none"}})", "components[1].icon: no asset at address \"ui/none\""},
  };
  for (const auto& c : cases) {
    log().Clear();
    // The faulty component comes second, after a valid Probe, and the bad object sits between a
    // valid parent and a valid root "second". Anything built before the fault was noticed would
    // therefore show up in the checks below.
    const std::string text = std::string(R"({"objects": [{"name": "O", "components": [{"type": "Other"}],
        "children": [{"name": "child", "components": [{"type": "Probe", "count": 1}, )") +
                             c.component + "]}]}, {\"name\": \"second\"}]}";
    // The third argument names the source of the text and starts the error message. Without it,
    // the scene's name is used, as in the "bad: objects[0].layer" check further down.
    ASSERT_TRUE(Scenes::Register("bad", text, "bad.scene.json")) << text;
    EXPECT_FALSE(Scenes::Load("bad").IsValid());
    auto errors = log().Texts(LogLevel::Error);
    // One fault must give exactly one error, with no follow-up messages. The log is cleared at the
    // start of each case so that the count is its own.
    ASSERT_EQ(errors.size(), 1u) << c.component;
    EXPECT_NE(errors[0].find(std::string("bad.scene.json: objects[0].children[0].") + c.error), std::string::npos)
        << errors[0];
    // Even the valid Probe ahead of the faulty component must not have been created.
    EXPECT_TRUE(g_created.empty());
    for (SceneObject* root : SceneObject::Roots()) {
      EXPECT_NE(root->Name(), "O");
      EXPECT_NE(root->Name(), "second");
    }
    EXPECT_NE(Scenes::FindFirstActive("keep-me"), nullptr);  // the loaded scene stays
  }
  // An unknown layer name is a fault too; a template with a fault builds nothing.
  ASSERT_TRUE(Scenes::Register("bad", R"({"objects": [{"name": "O", "layer": "NoSuchLayer"}]})"));
  EXPECT_FALSE(Scenes::Load("bad").IsValid());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "bad: objects[0].layer: unknown layer name \"NoSuchLayer\""));
  // FromJson checks the shape only, so the template exists and its unknown component type is
  // reported by Clone. The path has no objects[...] part because a template describes a single
  // object.
  auto t = Template::FromJson(R"({"name": "T", "children": [{"components": [{"type": "Missing"}]}]})");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Clone(), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "children[0].components[0]: unknown component type"));
}

TEST_F(ScenesTest, ReferencesByPathAndAssetsByAddress) {
  auto star = Sprite::Create("star", {32, 32});
  // Addresses are resolved during Load, so the sprite has to be added first.
  SceneAssets::Add("ui/star", star);
  // In a scene, paths start with the name of a root, so "player" can even refer to itself by its
  // own name.
  ASSERT_TRUE(Scenes::Register("refs", R"({"objects": [
      {"name": "hud", "children": [{"name": "panel", "children": [{"name": "title", "components": [{"type": "Other"}]}]}]},
      {"name": "player", "components": [{"type": "Probe", "target": {"object": "hud/panel/title"},
          "buddy": {"component": "hud/panel/title", "type": "Other"}, "icon": {"asset": "ui/star"},
          "self": {"object": "player"}}]}]})"));
  Scenes::Load("refs");
  auto* probe = Scenes::FindFirstActive<Probe>();
  ASSERT_NE(probe, nullptr);
  SceneObject* title = Scenes::FindFirstActive("title");
  EXPECT_EQ(probe->target.Get(), title);
  EXPECT_EQ(probe->buddy.Get(), title->Get<Other>());
  EXPECT_EQ(probe->icon, star);
  EXPECT_EQ(probe->self.Get(), probe->GetSceneObject());

  // In a template paths start below its root; clones point at their own parts.
  auto t = Template::FromJson(R"({"name": "card", "components": [{"type": "Probe", "target": {"object": "face"},
      "self": {"object": ""}, "buddy": {"component": "face"}}],
      "children": [{"name": "face", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10],
          "pivot": [0, 1], "anchoredPosition": [3, 4]}, "components": [{"type": "Other"}]}]})");
  ASSERT_TRUE(t);
  SceneObject* card = t->Clone();
  ASSERT_NE(card, nullptr);
  auto* p = card->Get<Probe>();
  SceneObject* face = card->FindByPath("face");
  EXPECT_EQ(p->target.Get(), face);
  EXPECT_EQ(p->self.Get(), card);
  EXPECT_EQ(p->buddy.Get(), face->Get<Other>());
  // The "rect" member gives the object a UIRect, whose values must match the description.
  UIRect* rect = UIRect::Of(face);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
  EXPECT_EQ(rect->SizeDelta(), Vector2(-10, -10));
  EXPECT_EQ(rect->Pivot(), Vector2(0, 1));
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(3, 4));
  EXPECT_EQ(UIRect::Of(card), nullptr);  // no "rect": a plain transform
}

// One registry of classes: the engine's own are known by name and class
// from the start, a registered class by both, and a class that cannot be
// added (the transform, abstract bases) is refused with a logged error.
TEST_F(ScenesTest, RegistryKnowsClassesByNameAndClass) {
  // Compares addresses: a lookup by name or by type must return the very same class object that
  // ComponentClass::Of gives.
  EXPECT_EQ(ComponentRegistry::Find("Transform"), &ComponentClass::Of<Transform>());
  EXPECT_EQ(ComponentRegistry::Find(std::type_index(typeid(Probe))), &ComponentClass::Of<Probe>());
  EXPECT_EQ(ComponentClass::Of<Probe>().Name(), "Probe");
  EXPECT_EQ(ComponentRegistry::Find("Nonesuch"), nullptr);
  ASSERT_TRUE(Scenes::Register("classes", R"({"objects": [{"name": "O", "components": [{"type": "Probe"}]}]})"));
  Scenes::Load("classes");
  SceneObject* o = Scenes::FindFirstActive("O");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(ComponentRegistry::Add(*o, "Transform"), nullptr);
  EXPECT_EQ(ComponentRegistry::Add(*o, *ComponentRegistry::Find("Component")), nullptr);
  EXPECT_EQ(o->ComponentCount(), 2);  // its transform and the probe
  // A class also matches components derived from it, so looking for Component finds the transform,
  // the first one on the object.
  EXPECT_EQ(ComponentRegistry::Find("Component")->FindOn(*o), o->GetTransform());
  EXPECT_EQ(ComponentClass::Of<Probe>().FindOn(*o), o->Get<Probe>());
  // A class that cannot be added refuses the description.
  for (const char* type : {"Transform", "Component"}) {
    ASSERT_TRUE(Scenes::Register("bad", std::string(R"({"objects": [{"components": [{"type": ")") + type + "\"}]}]}"));
    EXPECT_FALSE(Scenes::Load("bad").IsValid());
    EXPECT_TRUE(log().Contains(LogLevel::Error, std::string("objects[0].components[0]: component type \"") + type +
                                                    "\" cannot be added"));
  }
  // Declaring a known name again keeps its fields.
  ComponentRegistry::Declare<Probe>("Probe");
  // The ten fields bound to members plus "twice" make eleven; a second declaration that dropped
  // them would give 0.
  EXPECT_EQ(ComponentRegistry::FieldNames("Probe").size(), 11u);
}

TEST_F(ScenesTest, SingleReplacesAdditiveAddsKeptObjectsSurvive) {
  for (const char* name : {"a", "b", "c"}) {
    ASSERT_TRUE(Scenes::Register(name, std::string(R"({"objects": [{"name": "in-)") + name + "\"}]}"));
  }
  // Belongs to the scene that is active before any load, so the first single load destroys it.
  SceneObject* before = SceneObject::Create("before any load");
  Scenes::Load("a");
  // Ref compares equal to nullptr once its object is destroyed, so these can be tested after the
  // scene is gone, unlike raw pointers.
  Ref<SceneObject> inA = Scenes::FindFirstActive("in-a");
  Ref<SceneObject> kept = SceneObject::Create("kept");
  Ref<SceneObject> notKept = SceneObject::Create("not kept");
  SceneObject* child = SceneObject::Create("child", kept.Get());
  Scenes::KeepAcrossSceneLoads(kept.Get());
  // Refused with a warning, yet "child" still survives the next load because it hangs under
  // "kept".
  Scenes::KeepAcrossSceneLoads(child);  // not a root: left as it is
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "only root objects"));
  EXPECT_TRUE(before->IsDestroyed());

  Scene b = Scenes::Load("b");
  EXPECT_EQ(inA, nullptr);
  EXPECT_EQ(notKept, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->ChildCount(), 1);
  // Kept objects do not keep their old scene loaded: after the single load "b" is the only entry.
  EXPECT_EQ(Scenes::Loaded(), (std::vector<Scene>{b}));

  // An additive load leaves the active scene alone, so "b" stays active and "c" is merely appended
  // to the list.
  Scene c = Scenes::Load("c", LoadMode::Additive);
  EXPECT_EQ(Scenes::Active(), b);
  EXPECT_EQ(Scenes::Loaded(), (std::vector<Scene>{b, c}));
  EXPECT_NE(Scenes::FindFirstActive("in-b"), nullptr);
  EXPECT_NE(Scenes::FindFirstActive("in-c"), nullptr);
  // New roots go to the active scene.
  EXPECT_EQ(SceneObject::Create("new")->SceneId(), b.Id());

  // Unloading destroys everything in "b", including "new", which landed there as the active scene
  // at the time. The active role then passes to the remaining scene "c".
  EXPECT_TRUE(Scenes::Unload("b"));
  EXPECT_EQ(Scenes::FindFirstActive("in-b"), nullptr);
  EXPECT_EQ(Scenes::FindFirstActive("new"), nullptr);
  EXPECT_EQ(Scenes::Active(), c);
  EXPECT_TRUE(Scenes::Unload(c));
  EXPECT_TRUE(Scenes::Active().IsLoaded());  // an empty scene takes over
  EXPECT_NE(kept, nullptr);

  // "b" is no longer loaded, so unloading it by name only warns, and its old handle can't be made
  // active either.
  EXPECT_FALSE(Scenes::Unload("b"));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "cannot unload scene \"b\""));
  EXPECT_FALSE(Scenes::Load("never registered").IsValid());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "cannot load scene \"never registered\""));
  EXPECT_FALSE(Scenes::SetActive(b));
}

TEST_F(ScenesTest, FindFirstActiveByNameAndType) {
  // Three objects named "X" with different counts show which one a search picked: 1 is under an
  // inactive root, 2 is nested under P/Q, and 3 is a root itself.
  ASSERT_TRUE(Scenes::Register("s", R"({"objects": [
    {"name": "Hidden", "active": false, "children": [{"name": "X", "components": [{"type": "Probe", "count": 1}]}]},
    {"name": "P", "children": [{"name": "Q", "children": [{"name": "X", "components": [{"type": "Probe", "count": 2}]}]}]},
    {"name": "X", "components": [{"type": "Probe", "count": 3}]}
  ]})"));
  Scenes::Load("s");
  SceneObject* x = Scenes::FindFirstActive("X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Parent()->Name(), "Q");  // depth first, inactive subtree skipped
  // Depth first enters P before it reaches the third root, so the count is 2; a search level by
  // level would give 3.
  EXPECT_EQ(FindFirstActive<Probe>()->count, 2);
  EXPECT_EQ(Scenes::FindFirstActive("Hidden"), nullptr);
  EXPECT_EQ(FindFirstActive<Other>(), nullptr);

  x->SetActive(false);
  // With the nested "X" off, the search goes on to the root "X", recognized by its missing parent
  // and the count 3.
  EXPECT_EQ(Scenes::FindFirstActive("X")->Parent(), nullptr);
  EXPECT_EQ(FindFirstActive<Probe>()->count, 3);
}

TEST_F(ScenesTest, TemplateClonesWithParentAndPlacement) {
  auto bad = Template::FromJson(R"({"name": 1})");
  EXPECT_FALSE(bad);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "template description refused"));

  auto t = Template::FromJson(R"({"name": "Bullet", "transform": {"position": [1, 0, 0]},
    "components": [{"type": "Probe", "count": 5}], "children": [{"name": "Trail"}]})");
  ASSERT_TRUE(t);
  SceneObject* parent = SceneObject::Create("Parent");
  parent->Transform()->SetPosition({10, 0, 0});

  // The flag decides how the described position (1, 0, 0) is read. With false it is relative to
  // the parent at x = 10 and gives 11; with true it is a world position and stays at 1.
  SceneObject* local = t->Clone(parent, false);
  SceneObject* world = t->Clone(parent, true);
  SceneObject* root = t->Clone();
  // The given position and rotation replace the described ones and are in world space, so the
  // parent's offset of 10 does not show in the result.
  SceneObject* placed = t->Clone({0, 5, 0}, Quaternion::Euler(0, 90, 0), parent);
  for (SceneObject* o : {local, world, root, placed}) {
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Name(), "Bullet");
    // Clones also get their fields before OnCreate runs.
    EXPECT_EQ(o->Get<Probe>()->countAtCreate, 5);
    EXPECT_NE(o->FindChild("Trail"), nullptr);
  }
  EXPECT_NE(local, world);
  EXPECT_EQ(local->Parent(), parent);
  EXPECT_TRUE(Approximately(local->Transform()->Position(), Vector3{11, 0, 0}));
  EXPECT_TRUE(Approximately(world->Transform()->Position(), Vector3{1, 0, 0}));
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->SceneId(), Scenes::Active().Id());
  EXPECT_EQ(placed->Parent(), parent);
  EXPECT_TRUE(Approximately(placed->Transform()->Position(), Vector3{0, 5, 0}));
  EXPECT_TRUE(Approximately(placed->Transform()->EulerAngles(), Vector3{0, 90, 0}));

  // A parent being destroyed takes no children: the clone is refused.
  struct Cloner : Component {
    const Template* t = nullptr;
    SceneObject* made = reinterpret_cast<SceneObject*>(1);
    void OnDestroy() override { made = t->Clone(GetSceneObject(), false); }
  };
  auto* cloner = parent->Add<Cloner>();
  cloner->t = &*t;
  int before = static_cast<int>(SceneObject::Roots().size());
  Ref<Cloner> watch = cloner;
  DestroyImmediate(parent);
  EXPECT_EQ(cloner->made, nullptr);
  // Exactly one root, "Parent", is gone. A clone left behind without a parent would have brought
  // the count back up to "before".
  EXPECT_EQ(static_cast<int>(SceneObject::Roots().size()), before - 1);
}

}  // namespace
}  // namespace engine
