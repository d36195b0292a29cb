/*
 * Supplies small C++ functions with easily predicted results and binds them, along with the
 * members of Probe, as script tables. Each function exercises one conversion or call rule, such as
 * overload choice, 64-bit values, reference arguments, callbacks, missing objects or exceptions.
 * DeclareProbeTables puts them into the registry once, after which scripts can call them through
 * Test.Probe. Apart from the shared Probe and the declaration guard, the code here keeps no state.
 */
#include "tests/script/binding/probe_type.h"

#include <cmath>

#include "platform/engine/engine_log.h"
#include "platform/engine/scene.h"
#include "script/binding/class_builder.h"
#include "script/binding/registry.h"

namespace bindingtest {

namespace {

using binding::ScriptCallback;
using engine::SceneObject;

// An empty second type, so that a result of another bound class can be handed out by MakeOther.
struct Other {};

// Each Pick function returns its own parameter list as text, so the result tells which overload
// was chosen.
std::string PickInt(int32_t) { return "int"; }
// 64-bit values go out as they came in, and one bit past 2^53 survives.
int64_t Echo64(int64_t v) { return v; }
uint64_t EchoU64(uint64_t v) { return v; }
// Gives 9007199254740993, which a double cannot hold; a trip through a plain script number would
// end in 992.
int64_t Past53() { return (int64_t{1} << 53) + 1; }
std::string PickFloat(float) { return "float"; }
std::string PickText(std::string) { return "text"; }
std::string PickBool(bool) { return "bool"; }
std::string PickObject(SceneObject*) { return "object"; }
std::string PickIntInt(int32_t, int32_t) { return "int,int"; }
// Shares its argument count with PickIntInt, so only the first argument's type separates them; the
// optional also gives null a place to go.
std::string PickTextInt(std::optional<std::string>, int32_t) { return "text?,int"; }

void Explode() { throw std::runtime_error("probe failed"); }
// Sets its number box, then fails: the box keeps what the script put in.
void ExplodeWithBox(double& out) {
  // Has to come before the throw: a box that still holds the script's value then proves that a
  // failed call copies nothing back.
  out = 1;
  throw std::runtime_error("probe failed");
}
// Rounds down and not towards zero, so the fraction is never negative: -1.25 gives whole -2 and
// fraction 0.75. The floor must fit in int32_t.
void Split(double value, int32_t& whole, double& fraction) {
  whole = static_cast<int32_t>(std::floor(value));
  fraction = value - whole;
}
// Reads its argument as well as writing it, unlike Split, so the incoming value must reach C++
// too.
void Bump(int32_t& value) { value += 1; }
// Works on its own copy: [1, 2] returns [2, 4], the caller's vector is unchanged, and an empty
// list stays empty.
std::vector<int32_t> Doubled(std::vector<int32_t> values) {
  for (auto& v : values) v *= 2;
  return values;
}
bool SameCallbacks(ScriptCallback<void()> a, ScriptCallback<void()> b) { return a == b; }
// Two std::function objects cannot be compared with ==, so this goes through the binding's helper,
// unlike SameCallbacks.
bool SameFunctions(std::function<void()> a, std::function<void()> b) { return binding::SameCallback(a, b); }
int ModeValue(Probe::Mode mode) { return static_cast<int>(mode); }
Probe::Mode NextMode(Probe::Mode mode) { return mode == Probe::Mode::A ? Probe::Mode::B : Probe::Mode::A; }
// Takes a pointer so that null can arrive; NameOf takes a reference and has no way to express a
// missing object.
bool IsMissing(SceneObject* object) { return object == nullptr; }
bool RefMissing(engine::Ref<engine::Object> ref) { return ref.WasDestroyed(); }
std::string NameOf(SceneObject& object) { return object.Name(); }
SceneObject* Named(std::string name) { return engine::Scenes::FindFirstActive(name); }
// Makes a new object on each call, while Probe::Shared keeps returning the same one.
std::shared_ptr<Other> MakeOther() { return std::make_shared<Other>(); }
// Takes any number of trailing arguments; with none the sum is 0.
int Sum(const binding::Rest<int32_t>& values) {
  int total = 0;
  for (int v : values.items) total += v;
  return total;
}

}  // namespace

void DeclareProbeTables() {
  static bool done = false;
  if (done) return;
  // Set before the tables are added, so repeated calls from several fixtures add each table once,
  // and a call that throws midway is not retried.
  done = true;
  // Seven functions share the name Pick and form one overload set. The counter is read-only to
  // scripts, which change it through Increment.
  binding::Registry::Add(binding::Class<Probe>("Test.Probe")
                             .Ctor<>()
                             .Static<&PickInt>("Pick")
                             .Static<&PickFloat>("Pick")
                             .Static<&PickText>("Pick")
                             .Static<&PickBool>("Pick")
                             .Static<&PickObject>("Pick")
                             .Static<&PickIntInt>("Pick")
                             .Static<&PickTextInt>("Pick")
                             .Static<&Explode>("Explode")
                             .Static<&ExplodeWithBox, binding::OutRefs>("ExplodeWithBox")
                             .Static<&Split>("Split")
                             .Static<&Bump>("Bump")
                             .Static<&Doubled>("Doubled")
                             .Static<&SameCallbacks>("SameCallbacks")
                             .Static<&SameFunctions>("SameFunctions")
                             .Static<&ModeValue>("ModeValue")
                             .Static<&NextMode>("NextMode")
                             .Static<&IsMissing>("IsMissing")
                             .Static<&RefMissing>("RefMissing")
                             .Static<&NameOf>("NameOf")
                             .Static<&Named>("Named")
                             .Static<&Probe::Shared>("Shared")
                             .Static<&MakeOther>("MakeOther")
                             .Static<&Sum>("Sum")
                             .Static<&Echo64>("Echo64")
                             .Static<&EchoU64>("EchoU64")
                             .Static<&Past53>("Past53")
                             .Field<&Probe::onEvent>("onEvent")
                             .Field<&Probe::transform>("transform")
                             .ReadOnlyField<&Probe::counter>("counter")
                             .Method<&Probe::Fire>("Fire")
                             .Method<&Probe::Apply>("Apply")
                             .Method<&Probe::Increment>("Increment")
                             .Build());
  binding::Registry::Add(binding::Class<Other>("Test.Other").Ctor<>().Build());
}

}  // namespace bindingtest
