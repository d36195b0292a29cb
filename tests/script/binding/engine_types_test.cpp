// The engine stand-in's types as scripts drive a game with them (scene
// objects, values, the UI toolkit, 2D physics, tweens), the host
// namespace as a module, and the sweep over every bound method.
#include "platform/engine/app.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/event_data.h"
#include "platform/engine/ui/event_dispatch.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/binding/registry.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using engine::LogLevel;

class EngineTypesTest : public BindingTest {};

// Has no binding table, so scripts can add and find it by its registered name but see none of its
// own members.
class Spinner : public engine::Component {
 public:
  int turns = 0;
};

TEST_F(EngineTypesTest, SceneObjectsComponentsAndTransforms) {
  // AddComponent finds the class by this name. 'Missing' below is never registered and therefore
  // gives null.
  engine::ComponentRegistry::Register<Spinner>("Spinner");
  // The child's world position is the parent's (1, 2, 3) plus its local (1, 0, 0), so 2,2,3; its
  // own rotation and scale do not move it. The === checks matter: an object reached by different
  // ways must come back as the same script object. The angle is rounded because it passes through
  // a quaternion.
  EXPECT_EQ(Run(R"(
    const root = new CS.SceneObject('root'), child = new CS.SceneObject('child');
    child.transform.SetParent(root.transform, false);
    root.transform.position = new CS.Vector3(1, 2, 3);
    child.transform.localPosition = new CS.Vector3(1, 0, 0);
    child.transform.localEulerAngles = new CS.Vector3(0, 90, 0);
    child.transform.localScale = new CS.Vector3(2, 2, 2);
    const p = child.transform.position;
    const spinner = child.AddComponent('Spinner');
    [CS.SceneObject.Find('child') === child, child.transform.parent === root.transform, root.transform.childCount,
     root.transform.GetChild(0) === child.transform, root.transform.Find('child') === child.transform,
     p.x + ',' + p.y + ',' + p.z, Math.round(child.transform.localEulerAngles.y), child.transform.localScale.x,
     spinner instanceof CS.Component, spinner.sceneObject === child, child.GetComponent('Transform') === child.transform,
     child.GetComponent('Spinner') === spinner, child.GetComponent(CS.Transform) === child.transform].join('|')
  )"),
            "true|true|1|true|true|2,2,3|90|2|true|true|true|true|true");
  // Components of a class with no table come back as plain components.
  EXPECT_EQ(Run("CS.SceneObject.Find('child').AddComponent('Missing')"), "null");
  // The unknown component name is also reported in the engine log.
  EXPECT_TRUE(log().Size() > 0);
}

TEST_F(EngineTypesTest, ActiveNameTagAndDestroy) {
  // A component answers name with the name of its object, so c.name is 'renamed' too. activeSelf
  // is read once before SetActive to show the default.
  EXPECT_EQ(Run(R"(
    const o = new CS.SceneObject();
    o.name = 'renamed'; o.tag = 'Player';
    const before = o.activeSelf;
    o.SetActive(false);
    const c = o.transform;
    c.enabled = true;
    [before, o.activeSelf, o.activeInHierarchy, o.name, o.tag, c.name, o.GetInstanceID() > 0].join()
  )"),
            "true,false,false,renamed,Player,renamed,true");
  Run("globalThis.gone = CS.SceneObject.Find('x') ?? new CS.SceneObject('x'); CS.SceneObject.Destroy(gone);");
  // The destroyed object is looked up only after a frame has run, which lets the destroy take full
  // effect.
  Frame();
  EXPECT_EQ(Run("CS.SceneObject.Find('x')"), "null");
}

TEST_F(EngineTypesTest, ValuesAreCopiesWithFields) {
  // The length of (3, 4, 0) is 5 and is taken before x changes. A new Vector2 is zero, a colour
  // made from three numbers gets alpha 1, and the distance between (0, 0, 0) and (0, 3, 4) is
  // again 5.
  EXPECT_EQ(Run(R"(
    const v = new CS.Vector3(3, 4, 0), w = new CS.Vector2(), c = new CS.Color(1, 0.5, 0), r = new CS.Rect(0, 0, 2, 2);
    const o = new CS.SceneObject('v');
    o.transform.position = v;
    const length = v.Magnitude();
    v.x = 100;  // the transform keeps its own copy
    [length, w.x + w.y, c.a, r.Contains(new CS.Vector2(1, 1)), o.transform.position.x,
     CS.Vector3.Distance(new CS.Vector3(0, 0, 0), new CS.Vector3(0, 3, 4)),
     Math.round(CS.Quaternion.Euler(0, 90, 0).EulerAngles().y), CS.Quaternion.identity.w].join()
  )"),
            "5,0,1,true,3,5,90,1");
}

TEST_F(EngineTypesTest, TimeApplicationAndEngineLog) {
  // The count starts at 0 for each test, so three frames give a frameCount of exactly 3.
  Frames(3);
  EXPECT_EQ(Run("[CS.Time.frameCount, CS.Time.deltaTime > 0, CS.Time.timeScale].join()"), "3,true,1");
  Run("CS.Time.timeScale = 0.5");
  EXPECT_EQ(engine::FrameTime::TimeScale(), 0.5f);
  // The expected name comes from the engine itself, so the test holds on whatever platform it
  // runs.
  EXPECT_EQ(Run("CS.Application.platform"), engine::RuntimePlatformName(engine::App::Platform()));
  // Info arrives in the engine log at level Plain. Quit only records a request, which is why the
  // test can go on and read it.
  Run("CS.EngineLog.Info('from script'); CS.EngineLog.Warning('careful'); CS.Application.Quit();");
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "from script"));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(engine::App::QuitRequested());
}

// Built-in resources by name: the same asset until it is unloaded, null for
// a name the application does not ship, and a package's asset is not freed.
TEST_F(EngineTypesTest, ResourcesLoadAndUnloadBuiltinTexts) {
  // Registers the text under a bare name. '../levels' is a different name and not a path to this
  // one, so it loads as null.
  engine::BuiltinResources::Add("levels", R"({"first":1})");
  // text is read before the asset is unloaded; afterwards a counts as null and a new load gives
  // another object. The 11 is the length of {"first":1}, and the two empty fields at the end are
  // the names that were not found.
  EXPECT_EQ(Run(R"(
    const a = CS.Resources.Load('levels'), again = CS.Resources.Load('levels');
    const text = a.text, same = a === again, kind = a instanceof CS.TextAsset;
    CS.Resources.UnloadAsset(a);
    CS.Resources.UnloadAsset(null);
    const fresh = CS.Resources.Load('levels');
    [text, same, kind, CS.QuorvObjectExtends.IsNull(a), fresh !== a, fresh.text.length,
     CS.Resources.Load('missing'), CS.Resources.Load('../levels')].join('|')
  )"),
            "{\"first\":1}|true|true|true|true|11||");
  EXPECT_NE(ErrorOf("CS.Resources.Load()").find("invalid arguments to Load"), std::string::npos);
  // The built-in resources are process-wide, so the entry would otherwise still be there for later
  // tests.
  engine::BuiltinResources::ResetForTests();
}

// A bound host record as JSON text and back: fields in table order, pretty
// text, unknown names ignored; an unset text field takes a text.
TEST_F(EngineTypesTest, JsonTextWritesAndFillsRecords) {
  // Unset text fields are written as null and read as null, so q.mode joins as empty text.
  // buyQuantity is not named in the overwriting text and stays 0. The pretty form of r has five
  // lines: two braces and three fields. Its suggest starts as 'risky', which the replaced text
  // turns into 'fine', and leaving out the second argument means plain text.
  EXPECT_EQ(Run(R"(
    const p = new CS.VQ.SDK.MidasPayRequestParam();
    p.offerId = 'gem_60'; p.buyQuantity = 2.5; p.env = 1;
    const text = CS.JsonText.ToJson(p);
    const q = new CS.VQ.SDK.MidasPayRequestParam();
    CS.JsonText.FromJsonOverwrite('{"offerId":"gold","env":3,"unknown":1}', q);
    const r = new CS.VQ.SDK.Request_WordFilterResult();
    CS.JsonText.FromJsonOverwrite(CS.JsonText.ToJson(r, true).replace('risky', 'fine'), r);
    [text, q.offerId, q.env, q.buyQuantity, q.mode, CS.JsonText.ToJson(r, true).split('\n').length, r.suggest,
     CS.JsonText.ToJson(r, false) === CS.JsonText.ToJson(r)].join('|')
  )"),
            R"({"currencyType":null,"mode":null,"offerId":"gem_60","outTradeNo":null,"buyQuantity":2.5,"env":1,)"
            R"("platform":null,"zoneId":null}|gold|3|0||5|fine|true)");
}

// Text that is not a JSON object, a value of another kind than its field's,
// or something that is no host record: a script error, and the record keeps
// every field (also those named before the faulty one).
TEST_F(EngineTypesTest, JsonTextErrorsChangeNothing) {
  // One record serves all the cases, so a change made by any of them would still show in the check
  // after the loop.
  Run("globalThis.rec = new CS.VQ.SDK.Request_WordFilterResult();");
  struct Case {
    const char* code;
    const char* error;
  };
  // The list type is spelled out because a range-for cannot deduce it from nested braces. In the
  // third case a valid suggest comes before the faulty lable, so a fill that wrote fields as it
  // read them would leave 'x' behind.
  for (const Case& c : std::initializer_list<Case>{
           {"CS.JsonText.FromJsonOverwrite('{\"suggest\":', rec)", "the text is not JSON"},
           {"CS.JsonText.FromJsonOverwrite('[1]', rec)", "the JSON text of a record is an object"},
           {"CS.JsonText.FromJsonOverwrite('{\"suggest\":\"x\",\"lable\":\"7\"}', rec)",
            "field \"lable\" takes a number, not a text"},
           {"CS.JsonText.FromJsonOverwrite('{\"bPass\":1}', rec)", "field \"bPass\" takes a boolean, not a number"},
           {"CS.JsonText.FromJsonOverwrite('{\"suggest\":null}', rec)", "field \"suggest\" takes a text, not a null"},
           {"CS.JsonText.ToJson(new CS.SceneObject('o'))", "JSON text is made from and into a bound host record"},
           {"CS.JsonText.FromJsonOverwrite('{}', {})", "JSON text is made from and into a bound host record"},
       }) {
    SCOPED_TRACE(c.code);
    std::string error = ErrorOf(c.code);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The message must also name the JsonText function that was called.
    EXPECT_NE(error.find("JsonText."), std::string::npos) << error;
  }
  // These are the record's defaults, untouched by the seven failed calls.
  EXPECT_EQ(Run("[rec.bPass, rec.suggest, rec.lable].join()"), "false,risky,-100");
}

TEST_F(EngineTypesTest, HostNamespaceIsAlsoAModule) {
  // The names are compared by identity: the module must hand out the very objects found on CS, not
  // copies. The ".mjs" name makes this an ES module, whose result is read from its export.
  loader->modules["main.mjs"] = "import { Log, PlayerPrefsEx } from 'jesk/host';\n"
                                "export const same = Log === CS.Log && PlayerPrefsEx === CS.PlayerPrefsEx;";
  // Without ".mjs" the text runs as a CommonJS module, and ExecuteModule returns what it assigned
  // to module.exports.
  loader->modules["cjs"] = "module.exports = require('jesk/host').GzipCompression === CS.GzipCompression;";
  EXPECT_EQ(Engine().ExecuteModule("main.mjs").Property("same").ToString(), "true");
  EXPECT_EQ(Engine().ExecuteModule("cjs").ToString(), "true");
}

// Sequences, kept tweens played back and again, the editor tween component
// and legacy animation states, as scripts drive them frame by frame.
TEST_F(EngineTypesTest, SequencesTweenComponentsAndAnimationStates) {
  // The sequence has three items, two moves and a callback, but lasts only 0.5 + 0.5 = 1 s because
  // the callback takes no time. The later checks rely on ease 1 being linear.
  EXPECT_EQ(Run(R"(
    globalThis.item = new CS.SceneObject('item');
    globalThis.log = [];
    const s = CS.Tweens.NewSequence();
    const out = item.transform.DOLocalMove(2, 0, 0, 0.5).SetEase(1);
    globalThis.chain = s.Append(out).AppendCallback(() => log.push('half')) === s;
    s.Append(item.transform.DOLocalMove(1, 0, 0, 0.5).SetEase(1)).OnComplete(() => log.push('done'));
    globalThis.seq = s;
    [s instanceof CS.Sequence, s instanceof CS.Tween, s.itemCount, s.Duration()].join()
  )"),
            "true,true,3,1");
  // At 0.75 s the first move has ended at 2 and the second is halfway from 2 to 1, so x is 1.5.
  // The callback between them has run, OnComplete has not.
  Frames(3, 0.25);
  EXPECT_EQ(Run("[chain, item.transform.localPosition.x, log.join('|'), seq.IsActive()].join()"), "true,1.5,half,true");
  Frame(0.25);
  // Having finished, the sequence is removed on its own: it is inactive and no tween is left over.
  EXPECT_EQ(Run("[item.transform.localPosition.x, log.join('|'), seq.IsActive(), CS.Tweens.activeCount].join()"),
            "1,half|done,false,0");
  // SetAutoKill(false) keeps this tween after its end, so it can be played backwards later. The
  // tween component moves item at the same time, to y = 8.
  EXPECT_EQ(Run(R"(
    globalThis.other = new CS.SceneObject('other');
    globalThis.kept = other.transform.DOLocalMove(4, 0, 0, 0.5).SetEase(1).SetAutoKill(false);
    const anim = item.AddComponent(CS.TweenAnimation);
    anim.kind = 1; anim.endValue = new CS.Vector3(0, 8, 0); anim.duration = 0.5; anim.ease = 1;
    anim.Play();
    globalThis.anim = anim;
    [anim.tween instanceof CS.Tween, anim.kind].join()
  )"),
            "true,1");
  Frames(2, 0.25);
  // Both moves have ended after 0.5 s. PlayBackwards changes nothing until the next frame, so the
  // kept tween still reports itself complete.
  EXPECT_EQ(Run("kept.PlayBackwards(); [kept.IsActive(), kept.IsComplete(), item.transform.localPosition.y].join()"),
            "true,true,8");
  // A quarter second backwards takes other from 4 to 2, half of its way.
  Frame(0.25);
  // Restart puts item back at y = 0 at once, without a frame. Kill by target returns 2 for the
  // flyer's two moves, and s2, which holds one of them, is no longer active.
  EXPECT_EQ(Run(R"(
    anim.Restart();
    const flyer = new CS.SceneObject('flyer');
    flyer.transform.DOLocalMove(1, 1, 1, 1);
    const s2 = CS.Tweens.NewSequence().Append(flyer.transform.DOLocalMove(2, 2, 2, 1));
    const killed = CS.Tweens.Kill(flyer.transform);
    [other.transform.localPosition.x, item.transform.localPosition.y, killed, s2.IsActive()].join()
  )"),
            "2,0,2,false");
  EXPECT_EQ(Run(R"(
    const a = item.AddComponent(CS.LegacyAnimation);
    globalThis.legacy = a;
    [a.states.length, a.GetState('none')].join()
  )"),
            "0,");
  auto* legacy = engine::Scenes::FindFirstActive("item")->Get<engine::LegacyAnimation>();
  ASSERT_NE(legacy, nullptr);
  // The clips are added from C++ to the component the script made. pop gets the default wrap mode,
  // which the script reads as 0.
  legacy->AddClip("idle", 1, engine::WrapMode::Loop);
  legacy->AddClip("pop", 2);
  // Both states exist after the cross-fade begins, but pop still has weight 0 because no time has
  // passed.
  EXPECT_EQ(Run(R"(
    legacy.Play('idle');
    legacy.CrossFade('pop', 0.5);
    const pop = legacy.GetState('pop');
    pop.speed = 2;
    [legacy.states.map((st) => st.name).join('+'), pop.weight, pop.length, pop.wrapMode].join()
  )"),
            "idle+pop,0,2,0");
  // At speed 2 a frame of 0.25 s moves pop by 0.5 s, a quarter of its length of 2. The fade runs
  // on unscaled clip speed, so 0.25 of 0.5 s gives weight 0.5. Rewind then sets the time to 0 and
  // leaves the state enabled.
  Frame(0.25);
  EXPECT_EQ(Run(R"(
    const st = legacy.GetState('pop');
    const before = [st.normalizedTime, st.weight];
    legacy.Rewind();
    [before.join('/'), st.time, st.enabled].join()
  )"),
            "0.25/0.5,0,true");
}

// The platform's own members as scripts use them: a text, a button's click
// event (listeners by function identity), sibling order, 2D physics queries,
// a tween's own members and an event trigger handing a pointer event over.
TEST_F(EngineTypesTest, PlatformMembersOfTheUiPhysicsAndTweens) {
  auto* canvas = engine::SceneObject::Create<engine::UIRect>("canvas");
  engine::SceneObject::Create<engine::UIRect>("label", canvas)->Add<engine::Text>();
  // The same function added twice runs twice, so the first Invoke gives 1 + 1 + 100 = 102.
  // RemoveListener drops both entries at once, the second Invoke adds 100 for 202, and the third
  // finds no listener. Listeners added by a script are not counted as persistent, so left is 0.
  EXPECT_EQ(Run(R"(
    const canvas = CS.SceneObject.Find('canvas'), labelObject = CS.SceneObject.Find('label');
    const label = labelObject.GetComponent(CS.Text);
    label.text = 'coins: 3';
    label.SetTextColor(1, 0, 0, 1);
    const button = labelObject.AddComponent(CS.Button);
    let clicks = 0;
    const count = () => ++clicks;
    button.onClick.AddListener(count);
    button.onClick.AddListener(count);
    button.onClick.AddListener(() => clicks += 100);
    button.onClick.Invoke();
    button.onClick.RemoveListener(count);
    button.onClick.Invoke();
    const left = button.onClick.GetPersistentEventCount();
    button.onClick.RemoveAllListeners();
    button.onClick.Invoke();
    [label.text, label.color.r, label instanceof CS.Graphic, label.uiRect instanceof CS.UIRect, clicks, left,
     labelObject.transform.GetSiblingIndex(), button.interactable].join()
  )"),
            "coins: 3,1,true,true,202,0,0,true");
  // Moving c to the front gives c, a, b; moving a to index 2 then gives c, b, a.
  EXPECT_EQ(Run(R"(
    const p = new CS.SceneObject('row'), kids = ['a', 'b', 'c'].map((n) => new CS.SceneObject(n));
    kids.forEach((k) => k.transform.SetParent(p.transform, false));
    kids[2].transform.SetAsFirstSibling();
    kids[0].transform.SetSiblingIndex(2);
    [0, 1, 2].map((i) => p.transform.GetChild(i).name).join('')
  )"),
            "cba");
  // The default box has side 1 and sits at the origin, so a ray coming from x = -5 enters it at
  // -0.5. The ray at y = 3 passes above it and returns null, the empty field.
  EXPECT_EQ(Run(R"(
    const wall = new CS.SceneObject('wall'), box = wall.AddComponent(CS.BoxCollider2D);
    const hit = CS.Physics2D.Raycast(new CS.Vector2(-5, 0), new CS.Vector2(1, 0));
    [CS.Physics2D.OverlapPoint(new CS.Vector2(0.2, 0.2)) === box, hit.collider === box, hit.point.x,
     CS.Physics2D.Raycast(new CS.Vector2(-5, 3), new CS.Vector2(1, 0)), box.size.x].join()
  )"),
            "true,true,-0.5,,1");
  // Kill(true) completes the tween before it ends: the mover jumps to 4 and OnComplete runs once,
  // all without a frame.
  EXPECT_EQ(Run(R"(
    const mover = new CS.SceneObject('mover');
    let done = 0;
    const tween = mover.transform.DOLocalMove(4, 0, 0, 1);
    const same = tween.OnComplete(() => ++done) === tween;
    tween.Kill(true);
    [same, done, tween.IsActive(), mover.transform.localPosition.x].join()
  )"),
            "true,1,false,4");
  // A destroyed button's event raises the engine's missing-object error.
  Run("globalThis.gone = new CS.SceneObject('gone').AddComponent(CS.Button); CS.SceneObject.Destroy(gone.sceneObject)");
  Frame();
  EXPECT_NE(ErrorOf("gone.onClick.AddListener(() => 0)"), "");
  // An event trigger hands the script the pointer event (a copy whose Use reaches the original).
  Run("globalThis.seen = []; CS.SceneObject.Find('label').AddComponent(CS.EventTrigger).AddListener(4, (e) => {"
      " seen.push(e instanceof CS.PointerEvent, e.position.x); e.Use(); })");
  // The event stays in this function, so Used() below shows whether the script's e.Use() came
  // through to it.
  engine::PointerEvent click;
  click.position = {7, 8};
  engine::EventDispatch::Run(engine::Scenes::FindFirstActive("label"), engine::EventTriggerType::PointerClick, click);
  EXPECT_EQ(Run("seen.join()"), "true,7");
  EXPECT_TRUE(click.Used());
}

// Scene management and random numbers for the scripts.
TEST_F(EngineTypesTest, ScenesAndRandomNumbers) {
  // Registered and loaded scenes outlive a test. Starting clean makes the sceneCount of 1 exact,
  // and the reset at the end keeps "level" out of later tests.
  engine::Scenes::ResetForTests();
  ASSERT_TRUE(engine::Scenes::Register("level", R"({"objects": [{"name": "a"}, {"name": "b"}]})"));
  // An unknown scene name gives a scene that is not valid rather than null, so IsValid can be
  // called on it directly. The array of root names joins with a comma inside the outer text.
  EXPECT_EQ(Run(R"(
    const M = CS.SceneManager, loaded = M.LoadScene('level');
    [loaded.name, loaded.isLoaded, M.GetActiveScene().name, M.GetActiveScene().GetRootGameObjects().map((o) => o.name),
     M.GetSceneByName('nowhere').IsValid(), M.sceneCount].join('|')
  )"),
            "level|true|level|a,b|false|1");
  // Only repeatability under the same seed is checked, not particular numbers. Whole bounds give a
  // whole number. An empty range, 3 to 3, and a reversed one, 4 to 2, are expected to give their
  // first bound.
  EXPECT_EQ(Run(R"(
    const R = CS.Random;
    R.InitState(7);
    const first = [R.Range(0, 100), R.Range(0.5, 2.5), R.value];
    R.InitState(7);
    const again = [R.Range(0, 100), R.Range(0.5, 2.5), R.value];
    [first.join() === again.join(), Number.isInteger(first[0]), first[1] >= 0.5 && first[1] <= 2.5,
     R.Range(3, 3), R.Range(4, 2)].join()
  )"),
            "true,true,true,3,4");
  engine::Scenes::ResetForTests();
}

// Instantiate copies a live subtree: as a root, under a parent, at a place.
TEST_F(EngineTypesTest, InstantiateCopiesALiveSubtree) {
  // With only a parent the copy keeps its local position, 1, and so stands at 11 in the world
  // under the shelf at 10. With true as the third argument it keeps its world position, 1.
  // Instantiating null gives null, the empty last field.
  EXPECT_EQ(Run(R"(
    const original = new CS.SceneObject('crate'), lid = new CS.SceneObject('lid'), shelf = new CS.SceneObject('shelf');
    lid.transform.SetParent(original.transform, false);
    original.transform.position = new CS.Vector3(1, 2, 3);
    shelf.transform.position = new CS.Vector3(10, 0, 0);
    const root = CS.SceneObject.Instantiate(original);
    const under = CS.SceneObject.Instantiate(original, shelf.transform);
    const kept = CS.SceneObject.Instantiate(original, shelf.transform, true);
    const placed = CS.SceneObject.Instantiate(original, new CS.Vector3(0, 5, 0), CS.Quaternion.identity);
    [root !== original, root.transform.childCount, root.transform.position.x, under.transform.parent === shelf.transform,
     under.transform.localPosition.x, kept.transform.position.x, placed.transform.position.y,
     CS.SceneObject.Instantiate(null)].join()
  )"),
            "true,1,1,true,1,1,5,");
}

TEST_F(EngineTypesTest, CurvesAndKeys) {
  // The line rises from 0 to 4 over two seconds: 2 at time 1, and past its last key it stays at 4.
  // Keys are ordered by time, so the one at 0 comes first although it was added second. Writing to
  // the keys array leaves the curve as it was.
  EXPECT_EQ(Run(R"(
    const line = CS.AnimationCurve.Linear(0, 0, 2, 4), curve = new CS.AnimationCurve();
    curve.AddKey(1, 10);
    curve.AddKey(new CS.Keyframe(0, 2));
    const keys = curve.keys;
    keys[0].value = 99;  // a copy
    [line.Evaluate(1), line.Evaluate(5), curve.length, curve.keys[0].value, curve.keys[1].time,
     new CS.Keyframe(1, 2, 3, 4).outTangent].join()
  )"),
            "2,4,2,2,1,4");
}

// Every bound method or static function called with one argument more than
// its largest form raises exactly "invalid arguments to <name>".
TEST_F(EngineTypesTest, OneArgumentTooManySweep) {
  // An instance where one is easily made; otherwise the prototype (the
  // argument count is judged before the receiver).
  const std::map<std::string, std::string> receivers = {
      {"SceneObject", "new CS.SceneObject('sweep')"},
      {"Component", "new CS.SceneObject('sweep').transform"},
      {"Transform", "new CS.SceneObject('sweep').transform"},
      {"MessageManager", "new CS.MessageManager()"},
      {"Vector2", "new CS.Vector2()"},
      {"Vector3", "new CS.Vector3()"},
      {"Quaternion", "new CS.Quaternion()"},
      {"Rect", "new CS.Rect()"},
  };
  // Counts the calls made, so that a loop that skips everything cannot pass.
  int checked = 0;
  for (const binding::BindingTable& table : binding::Registry::Tables()) {
    for (const binding::Entry& entry : table.entries) {
      bool callable = entry.kind == binding::EntryKind::Method || entry.kind == binding::EntryKind::Static;
      // Only methods and static functions with at least one listed form can be called with too
      // many arguments.
      if (!callable || entry.forms.empty()) continue;
      int most = 0;
      bool rest = false;
      for (const auto& form : entry.forms) {
        most = std::max(most, form.arity);
        rest = rest || form.rest;
      }
      // A form with a rest parameter takes any number of arguments, so there is no count that is
      // too many.
      if (rest) continue;
      std::string args;
      // The loop includes most itself and so writes one argument more than the largest form: for
      // most = 2 it gives three times "undefined".
      for (int i = 0; i <= most; ++i) args += i ? ", undefined" : "undefined";
      std::string target;
      // Static functions are called on the class, methods on an instance or on the prototype.
      if (entry.kind == binding::EntryKind::Static) {
        target = "CS." + table.type;
      } else {
        auto it = receivers.find(table.type);
        target = it != receivers.end() ? "(" + it->second + ")" : "CS." + table.type + ".prototype";
      }
      // The whole message is compared, so an error raised for another reason, such as a wrong
      // receiver, fails the check. The type is added to the output because the message names only
      // the method.
      EXPECT_EQ(ErrorOf(target + "." + entry.name + "(" + args + ")"), "Error: invalid arguments to " + entry.name)
          << table.type << "." << entry.name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace bindingtest
