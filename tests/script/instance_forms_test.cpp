// The extension libraries' instance forms, called from a script in the host's
// script environment: every installed instance form, with every argument
// list of its arity that fits, gives what the static form gives for the same
// handle and arguments (result, out boxes and the scene afterwards), on two
// worlds built alike. IsNull on every kind of handle, the platform member
// winning a shared name, and the library counts untouched.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/binding/convert.h"
#include "script/binding/host_type_table.h"
#include "script/binding/registry.h"
#include "tests/script/script_test_support.h"

namespace script_test {
namespace {

using engine::SceneObject;

// A small world under one root: a camera and a mesh renderer on the root,
// children "child" (with "grand"), "ui" (a UI rectangle with a text), "ui2"
// (with an image), "anim" (clips "child" and "walk"), "fx" (particles); and
// a separate root "other" placed away from the origin.
SceneObject* MakeWorld(const std::string& tag) {
  // The tag goes only into the names of the two top objects, which keeps them unique while several
  // worlds exist. The children have the same names in every world and are therefore looked up
  // below their own root.
  SceneObject* root = SceneObject::Create("w" + tag);
  root->Add<engine::Camera>();
  auto* mesh = root->Add<engine::MeshRenderer>();
  // The snapshot reads this material's colour, so a form that changes it leaves a visible trace.
  mesh->SetSharedMaterials({engine::Material::Create("m")});
  SceneObject* child = SceneObject::Create("child", root);
  SceneObject::Create("grand", child);
  SceneObject::Create<engine::UIRect>("ui", root)->Add<engine::Text>();
  SceneObject::Create<engine::UIRect>("ui2", root)->Add<engine::Image>();
  auto* anim = SceneObject::Create("anim", root)->Add<engine::LegacyAnimation>();
  // The clip shares its name with a child object, so the single argument 'child' suits forms that
  // take a child's name as well as forms that take a clip's.
  anim->AddClip("child", 1.0f);
  anim->AddClip("walk", 2.0f);
  SceneObject::Create("fx", root)->Add<engine::ParticleSystem>();
  SceneObject* other = SceneObject::Create("other" + tag);
  // A position and a rotation that differ from the root's make it visible when a form copies from
  // this object or moves something to it.
  other->GetTransform()->SetPosition({5, 6, 7});
  other->GetTransform()->SetEulerAngles({0, 30, 0});
  return root;
}

// The script half of the test. sweep tries each argument list on a scratch world and drops those
// refused with "invalid arguments to" the name; other exceptions count as results to compare. Each
// remaining list runs on two new worlds, once per call style, and the records must match as text.
// Numbers are rounded to three decimals to hide float noise. The letters around the tag's number
// keep A1Z from matching inside A11Z when record replaces it. A new receiver class needs an entry
// in w.receivers, and a new argument shape a line in candidates.
const char* kHarness = R"JS(
let tags = 0;
globalThis.world = () => {
  const tag = 'A' + ++tags + 'Z';
  const root = makeWorld(tag), t = root.transform, at = (n) => t.Find(n).sceneObject;
  const ui = at('ui'), ui2 = at('ui2'), anim = at('anim'), fx = at('fx');
  const w = {tag, root, child: at('child'), ui, ui2, anim, fx, other: CS.SceneObject.Find('other' + tag)};
  w.receivers = {
    SceneObject: root, Component: root.GetComponent('Camera'), Transform: t, UIRect: ui.transform,
    EngineObject: root, Text: ui.GetComponent('Text'), Image: ui2.GetComponent('Image'),
    LegacyAnimation: anim.GetComponent('LegacyAnimation'), ParticleSystem: fx.GetComponent('ParticleSystem'),
    '*': root,
  };
  return w;
};
const r3 = (v) => Math.round(v * 1000) / 1000;
const norm = (v) => {
  if (v === null || v === undefined) return String(v);
  if (typeof v === 'number') return r3(v);
  if (typeof v !== 'object') return v;
  if (Array.isArray(v)) return v.map(norm);
  if (v instanceof CS.EngineObject) return 'object ' + v.name;
  if (v instanceof CS.Tween) return 'tween ' + r3(v.Duration());
  if ('x' in v) return ['x', 'y', 'z', 'w'].filter((k) => k in v).map((k) => r3(v[k]));
  if ('r' in v) return ['r', 'g', 'b', 'a'].map((k) => r3(v[k]));
  return v.constructor.name;
};
const snapshot = (w) => {
  const parts = [];
  for (const o of [w.root, w.child, w.ui, w.ui2, w.anim, w.fx, w.other]) {
    if (CS.QuorvObjectExtends.IsNull(o)) { parts.push('gone'); continue; }
    const t = o.transform;
    parts.push([o.name, o.activeSelf, o.layer, o.tag, norm(t.position), norm(t.localEulerAngles),
                norm(t.localScale), t.childCount, t.parent ? t.parent.name : '-'].join(','));
  }
  const r = w.receivers, live = (h, read) => (CS.QuorvObjectExtends.IsNull(h) ? 'gone' : read(h));
  parts.push(live(r.UIRect, (u) => norm([u.anchoredPosition, u.sizeDelta])), live(r.Text, (x) => norm(x.color)),
             live(r.Image, (x) => norm(x.color)), live(r.LegacyAnimation, (a) => a.IsPlaying()),
             live(r.ParticleSystem, (p) => p.isPlaying),
             live(w.root, (o) => norm(o.GetComponent('MeshRenderer').material.color)),
             live(w.root, (o) => CS.QuorvObjectExtends.GetComponentsInChildrenEx(o, 'Component', true).length));
  return JSON.stringify(parts);
};
const candidates = (w) => {
  const o = w.other, ot = o.transform;
  return [
    [],
    [2], [[0]], ['child'], [false], [ot], [o], ['Camera'], [new CS.Vector3(1, 2, 3)], [{}],
    [1.5, 2.5], [[0], [0]], ['Camera', true], ['Camera', 1], [ot, 0.5], ['child', [null]], [1, 2], [ot, true],
    [ot, new CS.Vector3(1, 2, 3)], [1, {}], [o, true],
    [1.5, 2.5, 3.5], [[0], [0], [0]], [ot, 0.5, false], [5, () => true, () => {}],
    [1, 2, 3, 0.5], ['color', 10, 20, 30], [0.2, 0.4, 0.6, 0.8],
  ];
};
const outcome = (f) => {
  try { return JSON.stringify(norm(f())); } catch (e) { return 'throws ' + String(e.message).split('\n')[0]; }
};
// What a call did on its own world, the world's tag taken out.
// Instance ids differ between worlds: the root's reads as such.
const record = (w, call, args) => {
  const id = String(w.root.GetInstanceID());
  let result = outcome(call);
  if (result === id) result = 'the root id';
  return (result + ' ' + JSON.stringify(norm(args)) + ' ' + snapshot(w)).replaceAll(w.tag, 'T');
};
// Calls lib.name(handle, ...args) and handle.name(...args) with every
// argument list of that arity the static form takes, each on a world of its
// own; '' when all agree.
globalThis.sweep = (lib, name, kind, arity) => {
  const L = CS[lib];
  const lists = (w) => candidates(w).filter((c) => c.length === arity);
  const scratch = world();
  const fitting = [];
  lists(scratch).forEach((args, i) => {
    try { L[name](scratch.receivers[kind], ...args); } catch (e) {
      if (String(e.message) === 'invalid arguments to ' + name) return;
    }
    fitting.push(i);
  });
  if (fitting.length === 0) return 'no argument list fits ' + lib + '.' + name + '/' + arity;
  for (const i of fitting) {
    const a = world(), b = world();
    const argsA = lists(a)[i], argsB = lists(b)[i], handle = b.receivers[kind];
    if (typeof handle[name] !== 'function') return kind + ' handle has no ' + name;
    const viaStatic = record(a, () => L[name](a.receivers[kind], ...argsA), argsA);
    const viaInstance = record(b, () => handle[name](...argsB), argsB);
    if (viaStatic !== viaInstance) {
      return lib + '.' + name + ' on ' + kind + ':\n  static   ' + viaStatic + '\n  instance ' + viaInstance;
    }
  }
  return '';
};
)JS";

class InstanceFormsTest : public ScriptTest {
 protected:
  // The base set-up comes first, then the environment, then makeWorld and the script harness that
  // calls it.
  void SetUp() override {
    ScriptTest::SetUp();
    Mgr("");
    js::ScriptEngine& env = Mgr()->Env();
    // SetGlobal takes a callable that produces the value, not the value itself. The environment is
    // captured by reference, and the function made here lives inside that same environment.
    env.SetGlobal("makeWorld", [&env](v8::Local<v8::Context>) -> v8::Local<v8::Value> {
      return env.NewFunction([&env](const v8::FunctionCallbackInfo<v8::Value>& info) {
        binding::HostState& s = binding::HostState::For(env);
        SceneObject* root = MakeWorld(js::ToUtf8(info.GetIsolate(), info[0]));
        // The root goes out through the regular converter, so the harness gets the same kind of
        // wrapper as any other script code.
        info.GetReturnValue().Set(binding::Converter<SceneObject*>::To(s, root));
      });
    });
    // Evaluated at the top level, so that constants such as norm stay visible to later
    // evaluations; one test below uses norm directly.
    Eval(kHarness);
  }
};

TEST_F(InstanceFormsTest, EveryInstanceFormGivesTheStaticFormsResult) {
  int swept = 0;
  // The counter and the set record what the loop really covered, for the checks after it.
  std::set<std::string> receivers;
  for (const binding::InstanceForm& form : binding::Registry::InstanceForms()) {
    // A hidden form loses to a member the handle already has, so calling that name on the handle
    // would test the other member.
    if (!form.hiddenBy.empty()) continue;
    std::set<int> arities;
    // A static form counts the handle as its first argument, so one of arity 3 is called on the
    // handle with 2. The set merges overloads of equal length, since sweep tries all lists of that
    // length anyway.
    for (const binding::Form& f : form.entry.forms) arities.insert(f.arity - 1);
    // A form without a receiver class is installed for any handle; the harness maps "*" to the
    // root object.
    std::string kind = form.receiver ? form.receiver->Name() : "*";
    receivers.insert(kind);
    for (int arity : arities) {
      // The names are put between single quotes as they are, which works as long as none contains
      // a quote.
      std::string call = "sweep('" + form.library->type + "', '" + form.entry.name + "', '" + kind + "', " +
                         std::to_string(arity) + ")";
      // An empty string means agreement; otherwise the text returned shows both records, or says
      // that no argument list fits or that the handle lacks the method.
      EXPECT_EQ(Text(call), "") << call;
      ++swept;
    }
    // Each sweep builds one scratch world and two more per fitting list, so they would pile up
    // over the whole run.
    Frame();  // the worlds' destroyed objects go
  }
  // Without a lower bound, an empty or shortened registry would pass with little or nothing
  // compared.
  EXPECT_GT(swept, 230);
  // The set must match exactly, so a receiver class that disappears fails here, and so does a new
  // one until it is listed.
  EXPECT_EQ(receivers, (std::set<std::string>{"*", "Component", "EngineObject", "Image", "LegacyAnimation",
                                              "ParticleSystem", "SceneObject", "Text", "Transform", "UIRect"}));
}

// IsNull on every handle: live and destroyed engine objects, plain host
// objects, engine values and handles of classes without members.
TEST_F(InstanceFormsTest, IsNullOnEveryHandle) {
  // The six values are an object, a component, a transform, an engine value, a plain host object
  // and a variable list, all alive. The object called gone is left out of the result and only
  // stored for the next step.
  EXPECT_EQ(Text(R"(
    const w = world(), gone = new CS.SceneObject('gone');
    const camera = w.receivers.Component;
    CS.SceneObject.Destroy(gone);
    CS.QuorvObjectExtends.IsNull(gone);  // wrapper kept, object destroyed at the frame's end
    globalThis.gone = gone;
    [w.root.IsNull(), camera.IsNull(), w.root.transform.IsNull(), new CS.Vector3(1, 2, 3).IsNull(),
     new CS.UiPropertyItem().IsNull(), w.root.AddComponent('UIVariables').Variables.IsNull()].join()
  )"),
            "false,false,false,false,false,false");
  // Destroy takes effect at the end of a frame, so the object has to live through one before it
  // can read as null.
  Frame();
  // The wrapper outlives its object, and both call styles must still work on it and agree.
  EXPECT_EQ(Text("[gone.IsNull(), CS.QuorvObjectExtends.IsNull(gone)].join()"), "true,true");
}

// The handle's own member wins a shared name (the transform's SetParent
// over the component form), and the libraries keep their own entry counts.
TEST_F(InstanceFormsTest, OwnMemberWinsAndCountsStay) {
  // With keepWorld false the child's zero local position stays zero under a parent at (5, 6, 7);
  // keeping the world position would give another value. The third part shows that the component
  // form is installed, the fourth that the transform still uses its own.
  EXPECT_EQ(Text(R"(
    const w = world();
    const t = w.child.transform;
    t.SetParent(w.other.transform, false);  // the transform's own form: keepWorld false
    [t.parent.name === w.other.name, norm(t.localPosition), typeof CS.Component.prototype.SetParent,
     t.SetParent === CS.Transform.prototype.SetParent].join('|')
  )"),
            "true|0,0,0|function|true");
  for (const binding::HostTypeRow& row : binding::kHostTypeTable) {
    // Entry counts are compared for bound types only; rows in another state are passed over.
    if (row.state != binding::TypeState::Bound) continue;
    // The instance forms must not be added to a library's own total. The result of Find is used at
    // once, so every bound row needs a registered type.
    EXPECT_EQ(binding::Registry::Find(row.type)->Count(), row.entries) << row.type;
  }
}

}  // namespace
}  // namespace script_test
