// The engine's animation curves and their keys, as curve assets hold them.
#include "platform/engine/animation_curve.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Keyframe;
using KeyframeCurve = engine::AnimationCurve;
using KeyPtr = std::shared_ptr<Keyframe>;

// Makes the engine's animation curves and their keys usable from scripts. The small functions
// adapt engine calls to signatures the class builder can bind, and CurveTables gathers them into
// one table for the key class and one for the curve class. New keys and curves are allocated as
// shared objects, so a script can hold them on their own. A key made from just a time and a value
// gets zero for both tangents.
KeyPtr NewKey(float time, float value) { return std::make_shared<Keyframe>(Keyframe{time, value, 0, 0}); }
KeyPtr NewKeyWith(float time, float value, float in, float out) {
  return std::make_shared<Keyframe>(Keyframe{time, value, in, out});
}
float Time(Keyframe& k) { return k.time; }
void SetTime(Keyframe& k, float v) { k.time = v; }
float Value(Keyframe& k) { return k.value; }
void SetValue(Keyframe& k, float v) { k.value = v; }
float InTangent(Keyframe& k) { return k.inTangent; }
void SetInTangent(Keyframe& k, float v) { k.inTangent = v; }
float OutTangent(Keyframe& k) { return k.outTangent; }
void SetOutTangent(Keyframe& k, float v) { k.outTangent = v; }

std::shared_ptr<KeyframeCurve> NewCurve() { return std::make_shared<KeyframeCurve>(); }
std::shared_ptr<KeyframeCurve> Linear(float t0, float v0, float t1, float v1) {
  // The engine's result is placed in a shared object, so that it can be held like a curve made by
  // NewCurve.
  return std::make_shared<KeyframeCurve>(KeyframeCurve::Linear(t0, v0, t1, v1));
}
float Evaluate(KeyframeCurve& c, float time) { return c.Evaluate(time); }
// The index the key landed at.
int AddKey(KeyframeCurve& c, float time, float value) { return c.AddKey(Keyframe{time, value, 0, 0}); }
int AddKeyframe(KeyframeCurve& c, const KeyPtr& key) {
  // This must come before the dereference below, since a null key there would be undefined
  // behaviour.
  if (!key) throw std::invalid_argument("AddKey needs a key");
  return c.AddKey(*key);
}
int Length(KeyframeCurve& c) { return c.Length(); }
// Copies: changing one changes no key of the curve.
std::vector<KeyPtr> Keys(KeyframeCurve& c) {
  std::vector<KeyPtr> out;
  // Each key gets its own allocation; pointers to the curve's elements would tie scripts to its
  // storage.
  for (const Keyframe& k : c.Keys()) out.push_back(std::make_shared<Keyframe>(k));
  return out;
}

}  // namespace

std::vector<BindingTable> CurveTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<Keyframe>("Keyframe", true)
                    .CtorWith<&NewKey>()
                    .CtorWith<&NewKeyWith>()
                    .Property<&Time, &SetTime>("time")
                    .Property<&Value, &SetValue>("value")
                    .Property<&InTangent, &SetInTangent>("inTangent")
                    .Property<&OutTangent, &SetOutTangent>("outTangent")
                    .Build());
  // AddKey is bound twice, once for a time and a value and once for a key object. The length and
  // keys properties have getters alone, so keys are added through AddKey.
  out.push_back(Class<KeyframeCurve>("AnimationCurve", true)
                    .CtorWith<&NewCurve>()
                    .Static<&Linear>("Linear")
                    .Method<&Evaluate>("Evaluate")
                    .Method<&AddKey>("AddKey")
                    .Method<&AddKeyframe>("AddKey")
                    .Property<&Length>("length")
                    .Property<&Keys>("keys")
                    .Build());
  return out;
}

}  // namespace binding::platform
