// The extension libraries as scripts call them: vectors through out boxes,
// the null-safety rules at the script boundary, component types by name, and
// the members whose arguments need a script form of their own.
#include <set>
#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/clone.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "runtime/extensions/quorv_extention.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "runtime/extensions/quorv_object_extends_ex.h"
#include "runtime/extensions/transform_extension_origin.h"
#include "script/binding/registry.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

// MakeObjects is a plain helper, not a SetUp, so a test that needs Q, root, obj or gone must call
// it first; the tests that build their own scene or need none leave it out. Successive Run calls
// in one test share the script's global scope, top-level const names included. A later Run can
// therefore use an earlier name, but declaring it again would be a syntax error, which is why the
// looped scripts wrap their code in a function or a block.
class ExtensionBindingsTest : public BindingTest {
 protected:
  // `obj` (live, under `root`) and `gone` (destroyed, its wrapper kept).
  void MakeObjects() {
    // The names go on globalThis so that functions and later Run calls can all reach them. Setting
    // obj under root makes world values differ from local ones as soon as root is moved.
    Run(R"(
      globalThis.Q = CS.QuorvObjectExtends;
      globalThis.root = new CS.SceneObject('root');
      globalThis.obj = new CS.SceneObject('obj');
      obj.transform.SetParent(root.transform, false);
      globalThis.gone = new CS.SceneObject('gone');
      CS.SceneObject.Destroy(gone);
    )");
    // Destroy is followed by a frame before any test touches gone, because the tests rely on the
    // object really being dead while the script still holds its wrapper.
    Frame();
  }
};

// Each table lists exactly the library's member names, plus its constructor.
TEST_F(ExtensionBindingsTest, TablesNameEveryMemberOfTheirLibrary) {
  // Entry 0 of a table is the constructor, which the libraries' name lists do not contain, so the
  // loop starts at 1. A type with no table gives an empty set, and the comparison then fails with
  // a readable difference instead of dereferencing null. Sets ignore order and repeats.
  auto names = [](std::string_view type) {
    std::set<std::string> out;
    const binding::BindingTable* table = binding::Registry::Find(type);
    if (table) {
      for (size_t i = 1; i < table->entries.size(); ++i) out.insert(table->entries[i].name);
    }
    return out;
  };
  // Generic because each library has its own kMemberNames; anything with begin and end whose
  // elements convert to a string will do.
  auto expected = [](const auto& members) { return std::set<std::string>(members.begin(), members.end()); };
  EXPECT_EQ(names("QuorvObjectExtends"), expected(QuorvObjectExtends::kMemberNames));
  EXPECT_EQ(names("QuorvExtention"), expected(QuorvExtention::kMemberNames));
  EXPECT_EQ(names("TransformExtensionOrigin"), expected(TransformExtensionOrigin::kMemberNames));
  EXPECT_EQ(names("QuorvObjectExtends_Ex"), expected(QuorvObjectExtends_Ex::kMemberNames));
}

TEST_F(ExtensionBindingsTest, PositionsGoInAsFloatsAndComeBackThroughBoxes) {
  MakeObjects();
  // The world position of obj is root's plus its own offset, as nothing is rotated or scaled: 1 +
  // 0.5, 2 + 0 and 3 - 1 give 1.5,2,2. The value of the script's last expression is what Run
  // returns, here joined into one string.
  EXPECT_EQ(Run(R"(
    Q.SetPosition(root, 1, 2, 3);
    Q.SetLocalPosition(obj.transform, 0.5, 0, -1);
    const x = [0], y = [0], z = [0], lx = [0], ly = [0], lz = [0];
    Q.GetPosition(obj, x, y, z);
    Q.GetLocalPosition(obj.transform, lx, ly, lz);
    [x[0], y[0], z[0], lx[0], ly[0], lz[0]].join()
  )"),
            "1.5,2,2,0.5,0,-1");
  // The C++ side sees what the script set.
  auto* root = engine::Scenes::FindFirstActive("root");
  // An ASSERT rather than an EXPECT, since the next line dereferences the pointer.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Transform()->Position(), engine::Vector3(1, 2, 3));
  // Div2 reuses the boxes Add2 has filled, so only its results are read. Dividing 1 by 0 in
  // floating point gives Infinity and raises nothing.
  EXPECT_EQ(Run("const a = [0], b = [0]; Q.Add2(1, 2, 3, 4, a, b); Q.Div2(1, 1, 0, a, b); [a[0], b[0]].join()"),
            "Infinity,Infinity");
  // Plain arrays are not boxes of a number: a box argument must be a box.
  EXPECT_EQ(ErrorOf("Q.GetPosition(obj, 1, 2, 3)"), "Error: invalid arguments to GetPosition");
}

// The position getters only write their boxes: slot 0 is never read, and
// each box is written once, after the call, for a live and a missing target.
TEST_F(ExtensionBindingsTest, PositionGettersWriteEachOutBoxOnceWithoutReadingIt) {
  MakeObjects();
  // Slot 0 of a watched box is an accessor property that records its use in the shared log. A read
  // would add an entry such as "read x", and a second store another "x=4", so comparing the whole
  // log catches both, and the order x, y, z as well. Root stays unmoved and unscaled here, which
  // is why obj's local and world values agree.
  Run(R"(
    globalThis.log = [];
    globalThis.watched = (name) => {
      const box = [0];
      Object.defineProperty(box, 0, { get() { log.push('read ' + name); return 0; },
                                      set(v) { log.push(name + '=' + v); } });
      return box;
    };
    Q.SetPosition(obj, 4, 5, 6);
    Q.SetLocalScale(obj, 2);
  )");
  struct Case {
    const char* getter;
    const char* live;  // what obj gives; gone gives zeros
  };
  const Case cases[] = {{"GetPosition", "x=4,y=5,z=6"},      {"GetLocalPosition", "x=4,y=5,z=6"},
                        {"GetEulerAngles", "x=0,y=0,z=0"},   {"GetLocalEulerAngles", "x=0,y=0,z=0"},
                        {"GetScale", "x=2,y=2,z=2"},         {"GetLocalScale", "x=2,y=2,z=2"}};
  for (const Case& c : cases) {
    // std::string, not const char*, so that the + below joins text and the == compares contents
    // instead of pointers.
    for (std::string target : {"obj", "gone"}) {
      SCOPED_TRACE(std::string(c.getter) + " of " + target);
      // The log is emptied first because all the cases share it.
      EXPECT_EQ(Run("log.length = 0; Q." + std::string(c.getter) + "(" + target +
                    ", watched('x'), watched('y'), watched('z')); log.join()"),
                target == "obj" ? c.live : "x=0,y=0,z=0");
    }
  }
}

// Number boxes are written by the member's script wrapper, as a store into
// box[0]: a box that is not writable keeps its value without an error, any
// object serves, a proxy's trap runs, and a box's setter that calls a bound
// member in turn changes none of the values still to be written. The member
// keeps its own name and length.
TEST_F(ExtensionBindingsTest, NumberBoxesOfEveryKindTakeTheirValuesAsStores) {
  MakeObjects();
  Run("Q.SetPosition(root, 1, 2, 3); Q.SetPosition(obj, 4, 5, 6);");
  // Only the x box varies. The y and z boxes stay ordinary, to show that an odd first box does not
  // disturb the stores after it.
  struct Case {
    const char* box;   // the x box
    const char* seen;  // what the script reads back
    const char* expected;
  };
  // The frozen array keeps its 7. The proxy's trap stores 4 * 10 = 40. In the last case the setter
  // receives 4 and calls GetPosition on root, which fills its own boxes with 1, 2 and 3, so it
  // records "4,1,3"; the outer call must still write 5 and 6 afterwards.
  const Case cases[] = {
      {"Object.freeze([7])", "x[0]", "7|5|6"},
      {"({ 0: 7 })", "x[0]", "4|5|6"},
      {"new Proxy([7], { set(t, k, v) { t[k] = v * 10; return true; } })", "x[0]", "40|5|6"},
      {"(() => { const box = [7]; Object.defineProperty(box, 0, { set(v) {"
       " const a = [0], b = [0], c = [0]; Q.GetPosition(root, a, b, c); this.seen = [v, a[0], c[0]].join(); } });"
       " return box; })()",
       "x.seen", "4,1,3|5|6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // The arrow function keeps x, y and z local to one case.
    EXPECT_EQ(Run("(() => { const x = " + std::string(c.box) + ", y = [0], z = [0]; Q.GetPosition(obj, x, y, z);"
                  " return [" + c.seen + ", y[0], z[0]].join('|'); })()"),
              c.expected);
  }
  EXPECT_EQ(Run("[Q.GetPosition.name, Q.GetPosition.length, typeof Q.GetPosition].join()"), "GetPosition,0,function");
}

// A destroyed or null target: the null-safe members do nothing and give
// their neutral result; the others raise an error the script can catch.
TEST_F(ExtensionBindingsTest, MissingTargetsAreNeutralOrRaiseACatchableError) {
  MakeObjects();
  struct Case {
    const char* call;  // `T` is the missing target
    const char* result;
  };
  // The boxes start at 7, so a zero proves that the member wrote them; untouched size boxes would
  // add up to 14.
  const Case neutral[] = {
      {"(() => { const x = [7], y = [7], z = [7]; Q.GetPosition(T, x, y, z); return [x[0], y[0], z[0]].join(); })()",
       "0,0,0"},
      {"(() => { const x = [7], y = [7]; Q.GetRectTransformSizeDelta(T, x, y); return x[0] + y[0]; })()", "0"},
      {"Q.SetPosition(T, 1, 2, 3)", "undefined"},
      {"Q.SetLocalScale(T, 2)", "undefined"},
      {"Q.GetInstanceIDEx(T)", "-1"},
      {"JSON.stringify(Q.GetName(T))", "\"\""},
      {"Q.GetComponentEx(T, 'Transform')", "null"},
      {"Q.GetOrAddComponent(T, 'Camera')", "null"},
      {"Q.GetComponentsInChildrenEx(T, 'Transform', true)", "null"},
      {"Q.GetActivePosition(T, 0)", "false"},
      {"Q.IsRectTransformContains(T, 0, 0)", "false"},
      {"Q.IsNull(T)", "true"},
      {"CS.QuorvExtention.IsGameObjectNull(T)", "true"},
  };
  // Two kinds of missing target: a wrapper whose object has been destroyed, and a plain null. Both
  // must give the same answer.
  for (const char* target : {"gone", "null"}) {
    for (const Case& c : neutral) {
      // String() turns undefined, null, booleans and numbers into text, so one table column can
      // hold every expected result.
      std::string code = "(() => { const T = " + std::string(target) + "; return String(" + c.call + "); })()";
      EXPECT_EQ(Run(code), c.result) << target << ": " << c.call;
    }
  }
  // The second column is the member that the error must name, in the form Library.Member.
  const char* raising[][2] = {
      {"Q.GetTransform(gone)", "QuorvObjectExtends.GetTransform"},
      {"Q.GetGameObject(gone)", "QuorvObjectExtends.GetGameObject"},
      {"Q.GetTag(null)", "QuorvObjectExtends.GetTag"},
      {"Q.SetParent(gone, root)", "QuorvObjectExtends.SetParent"},
      {"Q.TransDistance(null, 0, 0, 0)", "QuorvObjectExtends.TransDistance"},
      {"CS.TransformExtensionOrigin.setX(null, 1)", "TransformExtensionOrigin.setX"},
      {"CS.QuorvExtention.FindChildByName(gone, 'x')", "QuorvExtention.FindChildByName"},
  };
  for (const auto& [call, member] : raising) {
    // The second line of the message, index 1 after the split, carries the member's name. A call
    // that raises nothing returns "no error" and so fails the comparison, and the instanceof test
    // shows that a genuine script Error was thrown.
    std::string code = std::string("(() => { try { ") + call +
                       "; return 'no error'; } catch (e) { return (e instanceof Error) + '|' + "
                       "e.message.split('\\n')[1]; } })()";
    EXPECT_EQ(Run(code), std::string("true|   at ") + member) << call;
  }
  // The script goes on after a caught error.
  EXPECT_EQ(Run("Q.GetInstanceIDEx(obj) > 0"), "true");
}

TEST_F(ExtensionBindingsTest, TweensAndDelaysRefuseNaNAndInfiniteNumbers) {
  MakeObjects();
  // The position is distinctive and the counter starts at 0, so that a refused call which took
  // effect anyway would show in the final check.
  Run("obj.transform.localPosition = new CS.Vector3(1, 2, 3); globalThis.ran = 0;");
  // The bad number sits in various places: a coordinate, a later number, a component of a Vector3,
  // or the only argument.
  const char* calls[][2] = {
      {"Q.DOLocalMove(obj.transform, NaN, 0, 0, 1)", "QuorvObjectExtends.DOLocalMove"},
      {"Q.DOLocalMove(obj.transform, 0, 0, 0, Infinity)", "QuorvObjectExtends.DOLocalMove"},
      {"Q.DORotate(obj.transform, 0, -Infinity, 0, 1)", "QuorvObjectExtends.DORotate"},
      {"Q.DOMove(obj.transform, root.transform, NaN, false)", "QuorvObjectExtends.DOMove"},
      {"CS.QuorvExtention.AddDelayAction(NaN, () => { ran++; })", "QuorvExtention.AddDelayAction"},
      {"CS.QuorvExtention.AddDelayAction(Infinity, () => { ran++; })", "QuorvExtention.AddDelayAction"},
      {"CS.QuorvExtention.FreezeFrame(NaN)", "QuorvExtention.FreezeFrame"},
      {"CS.QuorvExtention.To_Vector3_Transform_Move(obj.transform, new CS.Vector3(NaN, 0, 0), "
       "new CS.Vector3(0, 0, 0), 1, null)", "QuorvExtention.To_Vector3_Transform_Move"},
      {"CS.QuorvExtention.To_Vector3_Transform_Scale(obj.transform, new CS.Vector3(1, 1, 1), "
       "new CS.Vector3(1, 1, 1), NaN, null)", "QuorvExtention.To_Vector3_Transform_Scale"},
  };
  for (const auto& [call, member] : calls) {
    // Every refusal must start its first line with "tween ", the delay and freeze calls included,
    // and name the member on the second.
    EXPECT_EQ(Run(std::string("(() => { try { ") + call +
                  "; return 'no error'; } catch (e) { const l = e.message.split('\\n'); return l[0].startsWith('tween ') + "
                  "'|' + l[1]; } })()"),
              std::string("true|   at ") + member)
        << call;
  }
  // Tweens and delays act over time, so a few frames must pass before unchanged values prove that
  // nothing was started.
  Frames(3);
  EXPECT_EQ(Run("const p = obj.transform.localPosition, s = obj.transform.localScale; "
                "[p.x, p.y, p.z, s.x, s.y, s.z, ran, CS.Time.timeScale].join()"),
            "1,2,3,1,1,1,0,1");
}

// Walks of the scene graph are loops: a chain far deeper than any scene
// neither overflows the stack (checked under the sanitizer build too) nor
// changes what each walk finds.
TEST_F(ExtensionBindingsTest, TwentyThousandDeepChainsAreWalkedWithoutRecursion) {
  // Counts the objects, root included: the loop adds 19,999 more, and the last of them is the
  // leaf.
  constexpr int kDepth = 20000;
  engine::SceneObject* root = engine::SceneObject::Create("deep-root");
  engine::SceneObject* at = root;
  for (int i = 1; i < kDepth; ++i) {
    at = engine::SceneObject::Create(i + 1 == kDepth ? "leaf" : "link", at);
    // Each link sits 1 above its parent, so the leaf's world height is the sum of all the steps,
    // 19999. A walk that skipped a level would give another number.
    at->Transform()->SetLocalPosition({0, 1, 0});
  }
  // A copy walks the same depth.
  engine::SceneObject* copy = engine::Instantiate(root, nullptr, true);
  ASSERT_NE(copy, nullptr);
  // The count equals kDepth because GetAllInChildren includes the object it starts from.
  EXPECT_EQ(copy->GetAllInChildren<engine::Transform>(true).size(), static_cast<size_t>(kDepth));
  // The copy must go now: it has a leaf of its own, which the search by name at the end of the
  // test could find.
  engine::DestroyImmediate(copy);
  // With root inactive the whole chain is inactive, so the plain search finds 0 while the one with
  // the flag still finds 20000. After root is switched on again, the leaf's layer 5 shows that
  // SetLayer reached the bottom.
  EXPECT_EQ(Run(R"(
    const Q = CS.QuorvObjectExtends, E = CS.QuorvExtention;
    const root = CS.SceneObject.Find('deep-root');
    const leaf = E.FindChildByName(root, 'leaf');
    const found = [Q.GetComponentsInChildrenEx(root, 'Transform').length, leaf.position.y,
                   leaf.sceneObject.activeInHierarchy];
    root.SetActive(false);
    found.push(leaf.sceneObject.activeInHierarchy, Q.GetComponentsInChildrenEx(root, 'Transform').length,
               Q.GetComponentsInChildrenEx(root, 'Transform', true).length);
    root.SetActive(true);
    CS.TransformExtensionOrigin.SetLayer(root.transform, 5, 5);
    found.push(leaf.sceneObject.layer, leaf.sceneObject.activeInHierarchy);
    CS.SceneObject.Destroy(root);
    found.join()
  )"),
            "20000,19999,true,false,0,20000,5,true");
  // Destroy was called from the script; the frame lets it finish before the search for the leaf.
  Frame();
  EXPECT_EQ(engine::Scenes::FindFirstActive("leaf"), nullptr);
}

TEST_F(ExtensionBindingsTest, ComponentTypesByNameOrByClass) {
  MakeObjects();
  // GetOrAddComponent returns the camera already there, whereas AddComponentEx adds a second one,
  // hence the final count of 2. The missing Canvas is null, which join writes as nothing between
  // two commas.
  EXPECT_EQ(Run(R"(
    const cam = Q.GetOrAddComponent(obj, 'Camera');
    [cam !== null, Q.GetOrAddComponent(obj, 'Camera') === cam, Q.AddComponentEx(obj, 'Camera') !== cam,
     Q.GetComponentEx(obj, CS.Transform) === obj.transform, Q.GetComponentEx(obj, 'Canvas'),
     Q.GetComponentsInChildrenEx(root, 'Camera').length].join()
  )"),
            "true,true,true,true,,2");
  // Inactive children only with the flag (the number form: only exactly 1).
  EXPECT_EQ(Run("obj.SetActive(false); [Q.GetComponentsInChildrenEx(root, 'Camera').length, "
                "Q.GetComponentsInChildrenEx(root, 'Camera', true).length, "
                "Q.GetComponentsInChildrenEx(root, 'Camera', 2).length].join()"),
            "0,2,0");
  // The value of a try statement is that of the block that ran last, so Run returns the first line
  // of the message without a function around it.
  EXPECT_EQ(Run("try { Q.GetComponentEx(obj, 'Nonesuch'); } catch (e) { e.message.split('\\n')[0] }"),
            "no component type is named \"Nonesuch\"");
  EXPECT_NE(Run("try { Q.AddComponentEx(obj, 'Transform'); } catch (e) { e.message }").find("cannot be added"),
            std::string::npos);
  // A number is neither a name nor a class, so the arguments themselves are refused; an unknown
  // name gets as far as the type lookup and fails with a different message.
  EXPECT_EQ(ErrorOf("Q.GetComponentEx(obj, 3)"), "Error: invalid arguments to GetComponentEx");
}

// One registry serves the libraries, the platform's AddComponent and
// GetComponent and the scene builder, for the engine's classes and the host's.
TEST_F(ExtensionBindingsTest, HostComponentsByNameOrClassEverywhere) {
  MakeObjects();
  // The JsNode count goes from 1 to 2 although only a JsNodeSprite was added in between, so a
  // search by a base class also finds derived components. The array's elements are evaluated in
  // order, and moving either count would change the result.
  EXPECT_EQ(Run(R"(
    const node = obj.AddComponent(CS.JsNode);
    const behaviour = Q.GetOrAddComponentEx(obj, 'JsBehaviour');
    [node instanceof CS.JsNode, Q.GetComponentEx(obj, CS.JsNode) === node, Q.GetComponentEx(obj, 'JsNode') === node,
     obj.GetComponent(CS.JsNode) === node, obj.GetComponent('JsBehaviour') === behaviour,
     Q.GetOrAddComponentEx(obj.transform, CS.JsBehaviour) === behaviour,
     Q.GetComponentsInChildrenEx(root, CS.JsNode).length, Q.GetComponentEx(obj, CS.UIVariables),
     Q.AddComponentEx(obj, CS.JsNodeSprite) instanceof CS.JsNodeSprite,
     Q.GetComponentsInChildrenEx(root, 'JsNode').length].join()
  )"),
            "true,true,true,true,true,true,1,,true,2");
}

// Every bound component class is in the registry under its script name.
TEST_F(ExtensionBindingsTest, EveryBoundComponentClassIsRegistered) {
  int components = 0;
  for (const binding::BindingTable& table : binding::Registry::Tables()) {
    // Tables for classes that are not components have no place in the component registry.
    if (!table.cls->IsComponentClass()) continue;
    ++components;
    const engine::ComponentClass* cls = engine::ComponentRegistry::Find(table.cls->Type());
    ASSERT_NE(cls, nullptr) << table.type << " is not in the component registry";
    // Looking up by class type and by script name must lead to the same entry.
    EXPECT_EQ(engine::ComponentRegistry::Find(table.type), cls) << table.type;
  }
  // Keeps the test from passing emptily if the loop found few component tables or none.
  EXPECT_GE(components, 8);
}

TEST_F(ExtensionBindingsTest, HierarchyHelpersAndLayerTables) {
  MakeObjects();
  // getChilds gives 2 for a root with one child, so it counts root itself. A failed search
  // overwrites its box with null, which is why missing starts out holding obj. The saved map goes
  // from transform instance id to the old layer, 0, and layers is read before SetLayerByDic puts
  // the old values back.
  EXPECT_EQ(Run(R"(
    const T = CS.TransformExtensionOrigin, E = CS.QuorvExtention;
    T.setXY(root.transform, 4, 5);
    T.translateLocal(obj.transform, new CS.Vector3(0, 0, 2));
    const found = [null];
    const hit = E.FindChildByName(root.transform, 'obj', found);
    const missing = [obj];
    const miss = E.FindChildByName(root.transform, 'nobody', missing);
    const saved = {};
    T.SetLayerAndSaveDic(root.transform, 5, saved);
    const layers = [root.layer, obj.layer];
    T.SetLayerByDic(root.transform, saved);
    [T.GetHierarchyPath(obj.transform), T.getChilds(root.transform).length, hit, found[0] === obj.transform,
     miss, missing[0], Object.keys(saved).length, saved[root.transform.GetInstanceID()], layers.join('/'),
     root.layer].join()
  )"),
            "root/obj,2,true,true,false,,2,0,5/5,0");
  // Leaving the box out selects the form that returns the found transform, but an explicit null
  // does not count as leaving it out.
  EXPECT_EQ(ErrorOf("CS.QuorvExtention.FindChildByName(root.transform, 'obj', null)"),
            "Error: invalid arguments to FindChildByName");
  EXPECT_NE(Run("try { CS.TransformExtensionOrigin.SetLayerByDic(root.transform, { a: 'b' }); } catch (e) { e.message }")
                .find("integer ids and layers"),
            std::string::npos);
}

// The id check compares with BigInt's own binary text. A double keeps 53 significant bits, so a
// full 64-bit id passed through one would lose its low 11 bits, the ones 0x7ff masks; finding some
// of them set in 16 ids shows that this did not happen.
TEST_F(ExtensionBindingsTest, FormatStringTakesItsValuesAsArgumentsOrOneArray) {
  struct Case {
    const char* call;
    const char* result;
  };
  // A lone array is spread into the values. Booleans print with a capital letter, and %d accepts a
  // string that holds an integer.
  const Case cases[] = {
      {"E.FormatString('%s-%d', 'a', 5)", "a-5"},
      {"E.FormatString('%s|%s', ['x', true])", "x|True"},
      {"E.FormatString('none')", "none"},
      {"E.FormatString('%d', '7')", "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(std::string("{ const E = CS.QuorvExtention; ") + c.call + " }"), c.result) << c.call;
  }
  // Too few values, a fraction for %d, and null as a value.
  for (const char* failing : {"E.FormatString('%s %s', 'one')", "E.FormatString('%d', 1.5)", "E.FormatString('%s', null)"}) {
    EXPECT_NE(Run(std::string("{ const E = CS.QuorvExtention; try { ") + failing + "; 'no error' } catch (e) { e.message } }")
                  .find("\n   at QuorvExtention.FormatString"),
              std::string::npos)
        << failing;
  }
  // -1 takes the 32-bit form, whose bits are all ones, so 32 digits. 2 ** 40 does not fit there
  // and is written as a 1 and 40 zeros, 41 digits with no padding.
  EXPECT_EQ(Run("CS.QuorvExtention.IntToBytesStr(-1).length + ',' + CS.QuorvExtention.IntToBytesStr(2 ** 40).length"),
            "32,41");
  // A 64-bit id keeps every bit both ways (a BigInt picks the 64-bit form).
  EXPECT_EQ(Run(R"(
    const E = CS.QuorvExtention, ids = Array.from({length: 16}, () => E.GenerateUUID());
    [typeof ids[0], ids.every((u) => E.IntToBytesStr(u) === BigInt.asUintN(64, u).toString(2)),
     ids.some((u) => (u & 0x7ffn) !== 0n), E.IntToBytesStr(-1n).length].join()
  )"),
            "bigint,true,true,64");
}

TEST_F(ExtensionBindingsTest, SaveFileAndByteCodecs) {
  const std::string path = ::testing::TempDir() + "bind_libs_save.bin";
  Run("globalThis.savePath = '" + path + "';");
  // EncryptFile and DeEncrypthFile change the array they are given, so the script works on a slice
  // and keeps bytes for comparison. Both a plain array and a Uint8Array are changed in place. The
  // name in the saved text is not ASCII, to show that such characters survive the file.
  EXPECT_EQ(Run(R"(
    const X = CS.QuorvObjectExtends_Ex;
    X.SaveTextToBinary(savePath, JSON.stringify({ level: 3, name: '存档' }));
    const back = JSON.parse(X.LoadBinaryFromText(savePath));
    const bytes = X.Serialize({ a: 1 });
    const copy = bytes.slice();
    X.EncryptFile(copy);
    const changed = copy.some((b, i) => b !== bytes[i]);
    X.DeEncrypthFile(copy);
    const typed = new Uint8Array([1, 2, 3]);
    X.EncryptFile(typed);
    [back.level, back.name, bytes.length > 0, changed, copy.every((b, i) => b === bytes[i]), typed[0] !== 1,
     X.Serialize(null), X.Serialize(undefined)].join()
  )"),
            "3,存档,true,true,true,true,,");
  // Every value of the subset, not only objects.
  EXPECT_EQ(Run("[X.Serialize('text'), X.Serialize(5), X.Serialize(0.5), X.Serialize(true), X.Serialize([1, 'a']),"
                " X.Serialize({})].map((b) => Array.isArray(b) && b.length > 20).join()"),
            "true,true,true,true,true,true");
  // No Serialize call above raised an error; the complaint appears only in the log.
  EXPECT_TRUE(log().Contains(QuorvObjectExtends_Ex::kSerializableError));
  EXPECT_NE(Run("try { CS.QuorvObjectExtends_Ex.EncryptFile([1, 256]); } catch (e) { e.message }").find("0 to 255"),
            std::string::npos);
  // Reached even when a check above fails, since EXPECT does not leave the test as ASSERT would.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace bindingtest
