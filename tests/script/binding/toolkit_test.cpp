// The binding toolkit through a test-only host type: overload choice, fit
// rules, errors crossing into script, callbacks, reference arguments and the
// one-wrapper-per-object rule.
#include <functional>

#include "platform/engine/scene_object.h"
#include "platform/engine/scene.h"
#include "platform/js/script_error.h"
#include "script/binding/convert.h"
#include "tests/script/binding/binding_test_support.h"
#include "tests/script/binding/probe_type.h"

namespace bindingtest {
namespace {

using binding::Converter;
using binding::HostState;

// Runs on top of the shared binding fixture; the probe tables are declared after its set-up, and
// the scripts below reach them as CS.Test.Probe and CS.Test.Other.
class ToolkitTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    DeclareProbeTables();
  }
};

// The forms are tried in declared order and the first one whose count and kinds all fit wins, so
// reordering the declarations changes the results. The argument 1 would also fit float, but int
// stands before it; 2 ** 31 is 2147483648, one past the largest int32_t, so it drops through to
// float.
TEST_F(ToolkitTest, OverloadsChooseByCountThenKindInDeclaredOrder) {
  struct Case {
    const char* args;
    const char* chosen;
  };
  // Declared: (int) (float) (text) (bool) (scene object) (int, int) (text?, int).
  const Case cases[] = {
      {"1", "int"},
      {"-0", "int"},
      {"1.5", "float"},
      {"NaN", "float"},
      {"2 ** 31", "float"},
      {"'a'", "text"},
      {"true", "bool"},
      {"null", "object"},  // null fits the first reference form
      {"undefined", "object"},
      {"new CS.SceneObject('x')", "object"},
      {"1, 2", "int,int"},
      {"null, 2", "text?,int"},
      {"'a', 2", "text?,int"},
  };
  // Pick returns the name of the form that ran, which makes the choice visible to the test. With
  // "null, 2" the first slot is no int, so (int, int) is passed over and the optional text form
  // takes the call.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("CS.Test.Probe.Pick(") + c.args + ")"), c.chosen) << c.args;
  }
  // Each list fails for its own reason: no form takes zero or three arguments, {} is not a wrapped
  // scene object, 1.5 is neither an int nor a text, and 'b' is no int for the second slot.
  for (const char* args : {"", "{}", "1, 2, 3", "1.5, 2", "'a', 'b'"}) {
    EXPECT_EQ(ErrorOf(std::string("CS.Test.Probe.Pick(") + args + ")"), "Error: invalid arguments to Pick") << args;
  }
}

// Asks each converter directly whether it would take a value, with no member call and no
// conversion in between. The overload choice rests on these answers, so a looser rule here can
// send a call to another overload.
TEST_F(ToolkitTest, ConvertersFitTable) {
  using FitFn = bool (*)(HostState&, v8::Local<v8::Value>);
  // The type text only labels a failure message; the fits pointer selects the converter under
  // test.
  struct Case {
    const char* type;
    FitFn fits;
    const char* expr;
    bool expected;
  };
  // Fits has the same signature for every converter, so plain function pointers let one table
  // cover unrelated C++ types.
  const FitFn kInt = &Converter<int32_t>::Fits;
  const FitFn kUint = &Converter<uint32_t>::Fits;
  const FitFn kInt64 = &Converter<int64_t>::Fits;
  const FitFn kUint64 = &Converter<uint64_t>::Fits;
  const FitFn kByte = &Converter<uint8_t>::Fits;
  const FitFn kFloat = &Converter<float>::Fits;
  const FitFn kBool = &Converter<bool>::Fits;
  const FitFn kText = &Converter<std::string>::Fits;
  const FitFn kOptText = &Converter<std::optional<std::string>>::Fits;
  const FitFn kInts = &Converter<std::vector<int32_t>>::Fits;
  const FitFn kMode = &Converter<Probe::Mode>::Fits;
  const FitFn kObject = &Converter<engine::SceneObject*>::Fits;
  const FitFn kComponent = &Converter<engine::Component*>::Fits;
  const FitFn kVector3 = &Converter<engine::Vector3>::Fits;
  const FitFn kCallback = &Converter<std::function<void()>>::Fits;
  const FitFn kDict = &Converter<std::optional<std::vector<std::pair<std::string, std::string>>>>::Fits;
  const FitFn kShared = &Converter<std::shared_ptr<Probe>>::Fits;
  // The numeric rows sit on the edges of each range. A Number fits a 64-bit type only up to 2 **
  // 53 - 1 in size, the last point where doubles still tell neighbouring integers apart, while a
  // BigInt may use the full range. The 32-bit types refuse BigInt altogether. The brackets in -(2
  // ** 31) are needed because script syntax forbids a bare minus before a power, and ({}) needs
  // them so that the brace is not read as a block.
  const Case cases[] = {
      {"int", kInt, "1", true},
      {"int", kInt, "-(2 ** 31)", true},
      {"int", kInt, "2 ** 31", false},
      {"int", kInt, "1.5", false},
      {"int", kInt, "NaN", false},
      {"int", kInt, "Infinity", false},
      {"int", kInt, "'1'", false},
      {"int", kInt, "true", false},
      {"uint", kUint, "-1", false},
      {"uint", kUint, "2 ** 32 - 1", true},
      {"uint", kUint, "2 ** 32", false},
      {"uint", kUint, "-(2 ** 31)", false},
      {"uint", kUint, "-(2 ** 33)", false},
      {"int64", kInt64, "2 ** 53 - 1", true},
      {"int64", kInt64, "2 ** 53", false},
      {"int64", kInt64, "-(2 ** 40)", true},
      {"int64", kInt64, "2n ** 63n - 1n", true},
      {"int64", kInt64, "2n ** 63n", false},
      {"int64", kInt64, "-(2n ** 63n)", true},
      {"int64", kInt64, "-(2n ** 63n) - 1n", false},
      {"int64", kInt64, "1.5", false},
      {"int64", kInt64, "'1'", false},
      {"uint64", kUint64, "2n ** 64n - 1n", true},
      {"uint64", kUint64, "2n ** 64n", false},
      {"uint64", kUint64, "-1n", false},
      {"uint64", kUint64, "-1", false},
      {"uint64", kUint64, "2 ** 53 - 1", true},
      {"uint64", kUint64, "2 ** 53", false},
      {"uint", kUint, "1n", false},
      {"uint", kUint, "2 ** 32", false},
      {"int", kInt, "1n", false},
      {"int64", kInt64, "-(2 ** 53 - 1)", true},
      {"int64", kInt64, "-(2 ** 53)", false},
      {"uint64", kUint64, "-(2 ** 40)", false},
      {"byte", kByte, "255", true},
      {"byte", kByte, "256", false},
      {"byte", kByte, "-1", false},
      {"float", kFloat, "1.5", true},
      {"float", kFloat, "NaN", true},
      {"float", kFloat, "'1.5'", false},
      {"bool", kBool, "false", true},
      {"bool", kBool, "0", false},
      {"text", kText, "''", true},
      {"text", kText, "null", false},
      {"text", kText, "1", false},
      {"text?", kOptText, "null", true},
      {"text?", kOptText, "undefined", true},
      {"text?", kOptText, "'a'", true},
      {"text?", kOptText, "1", false},
      {"int list", kInts, "[1, 2]", true},
      {"int list", kInts, "[]", true},
      {"int list", kInts, "[1, 'a']", false},
      {"int list", kInts, "[1.5]", false},
      {"int list", kInts, "null", false},
      {"enum", kMode, "1", true},
      {"enum", kMode, "300", false},
      {"scene object", kObject, "null", true},
      {"scene object", kObject, "new CS.SceneObject('a')", true},
      {"scene object", kObject, "new CS.SceneObject('b').transform", false},
      {"scene object", kObject, "({})", false},
      {"scene object", kObject, "new CS.Vector3()", false},
      {"component", kComponent, "new CS.SceneObject('c').transform", true},
      {"vector3", kVector3, "new CS.Vector3(1, 2, 3)", true},
      {"vector3", kVector3, "({x: 1, y: 2, z: 3})", false},
      {"vector3", kVector3, "new CS.Vector2(1, 2)", false},
      {"vector3", kVector3, "null", false},
      {"callback", kCallback, "() => 1", true},
      {"callback", kCallback, "null", true},
      {"callback", kCallback, "1", false},
      {"dictionary?", kDict, "({a: '1', b: 'x'})", true},
      {"dictionary?", kDict, "({a: 1})", false},
      {"dictionary?", kDict, "null", true},
      {"dictionary?", kDict, "['a']", false},
      {"plain object", kShared, "new CS.Test.Probe()", true},
      {"plain object", kShared, "new CS.Test.Other()", false},
  };
  Engine();
  // The local handles made in the loop need this scope open on the isolate, so it must outlive
  // every use of value.
  js::ScriptEngine::Scope scope(Engine());
  HostState& state = HostState::For(Engine());
  for (const auto& c : cases) {
    auto value = Engine().Eval(c.expr, "fit").Get(scope.isolate());
    EXPECT_EQ(c.fits(state, value), c.expected) << c.type << " <- " << c.expr;
  }
}

// Surplus arguments are refused, not dropped as in an ordinary script call. The message uses the
// bare member name, and the type's name for a constructor.
TEST_F(ToolkitTest, OneArgumentTooManyNamesTheMember) {
  EXPECT_EQ(ErrorOf("CS.Test.Probe.Explode(1)"), "Error: invalid arguments to Explode");
  EXPECT_EQ(ErrorOf("new CS.Test.Probe().Increment(1)"), "Error: invalid arguments to Increment");
  EXPECT_EQ(ErrorOf("new CS.Test.Probe(1)"), "Error: invalid arguments to Probe");
}

// A C++ exception thrown by a host member must arrive in script as a real Error, whose message
// carries the host member first and the script callers after it.
TEST_F(ToolkitTest, HostExceptionBecomesCatchableErrorWithMessageAndStack) {
  std::string text = Run(R"(
    function caller() { CS.Test.Probe.Explode(); }
    let seen;
    try { caller(); } catch (e) { seen = e; }
    (seen instanceof Error) + '|' + seen.message
  )");
  EXPECT_EQ(text.rfind("true|probe failed\n   at Test.Probe.Explode\n   at caller (test:2:", 0), 0u) << text;

  // Uncaught, it reaches the host code that called into the script.
  try {
    // Eval is called directly so that the exception itself comes out to this test as a
    // ScriptError.
    Engine().Eval("CS.Test.Probe.Explode()", "chunk");
    FAIL();
  } catch (const js::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("probe failed\n   at Test.Probe.Explode"), std::string::npos) << e.what();
  }
}

// A member with a number box is called through its script wrapper, which the
// error's trace leaves out; a member that fails writes no box.
TEST_F(ToolkitTest, AMemberWithANumberBoxFailsAsItself) {
  std::string text = Run(R"(
    const box = [5];
    function caller() { CS.Test.Probe.ExplodeWithBox(box); }
    let seen;
    try { caller(); } catch (e) { seen = e; }
    box[0] + '|' + seen.message
  )");
  EXPECT_EQ(text.rfind("5|probe failed\n   at Test.Probe.ExplodeWithBox\n   at caller (test:3:", 0), 0u) << text;
}

// Assigning replaces the stored function instead of adding to it, so Fire(7) reaches only second.
// Reading the field gives back the identical function object, and null empties it, so Fire(8)
// records nothing. Apply(4) returns the transform's result, 4 * 10 = 40.
TEST_F(ToolkitTest, CallbackFieldsKeepTheLastFunctionAndReadItBack) {
  EXPECT_EQ(Run(R"(
    const p = new CS.Test.Probe();
    const calls = [];
    const first = v => calls.push('first' + v), second = v => calls.push('second' + v);
    p.onEvent = first;
    p.onEvent = second;
    p.Fire(7);
    const sameBack = p.onEvent === second;
    p.onEvent = null;
    p.Fire(8);
    p.transform = v => v * 10;
    calls.join(',') + '|' + sameBack + '|' + (p.onEvent === null) + '|' + p.Apply(4)
  )"),
            "second7|true|true|40");
}

// Equality follows the script function behind the callback, not the C++ object made for each
// argument. Host code that compares callbacks depends on this. Two empty callbacks are equal as
// well, and undefined counts as empty just like null.
TEST_F(ToolkitTest, SameScriptFunctionGivesEqualCallbacks) {
  EXPECT_EQ(Run(R"(
    const P = CS.Test.Probe, f = () => {}, g = () => {};
    [P.SameCallbacks(f, f), P.SameCallbacks(f, g), P.SameCallbacks(null, null),
     P.SameFunctions(f, f), P.SameFunctions(f, g), P.SameFunctions(null, undefined)].join()
  )"),
            "true,false,true,true,false,true");
}

// The thrown value is a plain object and not an Error, so the identity check would fail if the
// binding wrapped or rebuilt it on its way through Fire.
TEST_F(ToolkitTest, ScriptErrorInsideACallbackReachesTheScriptUnchanged) {
  EXPECT_EQ(Run(R"(
    const p = new CS.Test.Probe(), mine = { tag: 'mine' };
    p.onEvent = () => { throw mine; };
    let same = false;
    try { p.Fire(1); } catch (e) { same = e === mine; }
    p.transform = () => 'not a number';
    let wrongKind = '';
    try { p.Apply(1); } catch (e) { wrongKind = e.message.split('\n')[0]; }
    same + '|' + wrongKind
  )"),
            "true|a script callback returned a value of the wrong kind");
}

// A reference argument is passed as an array whose slot 0 is read before the call and overwritten
// after it. Split(3.25) leaves 3 in w and 0.25 in f; both parts are exact in binary, so comparing
// them as text is stable. A bare number has no slot to write to and is refused.
TEST_F(ToolkitTest, ReferenceArgumentsReadBeforeAndWriteAfter) {
  // Each script here picks new names for its constants, since a top-level const stays declared for
  // later scripts in the same context and a second declaration would throw.
  EXPECT_EQ(Run("const w = [0], f = [0]; CS.Test.Probe.Split(3.25, w, f); w[0] + ',' + f[0]"), "3,0.25");
  EXPECT_EQ(Run("const b = [41]; CS.Test.Probe.Bump(b); b[0]"), "42");
  EXPECT_EQ(Run("const c = ['x']; CS.Test.Probe.Bump(c); c[0]"), "1");  // a slot that does not fit reads as 0
  EXPECT_EQ(ErrorOf("CS.Test.Probe.Bump(5)"), "Error: invalid arguments to Bump");
}

// Rest arguments may be absent, which gives the sum 0, but each one given is checked: the 'x'
// after a valid 1 rejects the whole call.
TEST_F(ToolkitTest, ListsEnumsAndRestArguments) {
  EXPECT_EQ(Run("CS.Test.Probe.Doubled([1, 2, 3]).join()"), "2,4,6");
  EXPECT_EQ(Run("CS.Test.Probe.ModeValue(1) + ',' + CS.Test.Probe.NextMode(0)"), "1,1");
  EXPECT_EQ(Run("CS.Test.Probe.Sum() + ',' + CS.Test.Probe.Sum(1, 2, 3)"), "0,6");
  EXPECT_EQ(ErrorOf("CS.Test.Probe.Sum(1, 'x')"), "Error: invalid arguments to Sum");
}

// 64-bit integers come back as BigInt with every bit; a parameter takes a
// BigInt or a whole Number, and refuses what does not fit its range.
TEST_F(ToolkitTest, SixtyFourBitIntegersCrossAsBigInt) {
  // 2 ** 53 + 1 is the first whole number a double cannot hold; sent back as a Number it would
  // round to 2 ** 53 and the comparison would fail. Echo64(5) shows the asymmetry: a Number goes
  // in, a BigInt comes out. The join prints a BigInt without its n suffix.
  EXPECT_EQ(Run("const P = CS.Test.Probe; [typeof P.Past53(), P.Past53() === 2n ** 53n + 1n, P.Echo64(-(2n ** 63n)), "
                "P.Echo64(5), typeof P.Echo64(5), P.EchoU64(2n ** 64n - 1n)].join()"),
            "bigint,true,-9223372036854775808,5,bigint,18446744073709551615");
  EXPECT_EQ(ErrorOf("CS.Test.Probe.EchoU64(-1n)"), "Error: invalid arguments to EchoU64");
  EXPECT_EQ(ErrorOf("CS.Test.Probe.Echo64(2n ** 63n)"), "Error: invalid arguments to Echo64");
}

// Scripts compare host objects with ===, so a host object must give the same wrapper by whichever
// route it is reached: constructor, lookup or property. MakeOther is the counter-example, where
// two calls give two different wrappers.
TEST_F(ToolkitTest, OneWrapperPerHostObject) {
  EXPECT_EQ(Run(R"(
    const o = new CS.SceneObject('solo');
    const P = CS.Test.Probe;
    [P.Named('solo') === o, P.Named('solo') === P.Named('solo'), o.transform === o.transform,
     o.transform.sceneObject === o, P.Shared() === P.Shared(), P.MakeOther() === P.MakeOther()].join()
  )"),
            "true,true,true,true,true,false");
}

TEST_F(ToolkitTest, WrappersScriptsDropAreCollected) {
  // None of the 200 results is kept by the script, so their wrappers are free to be collected.
  Run("for (let i = 0; i < 200; ++i) CS.Test.Probe.MakeOther();");
  js::ScriptEngine::Scope scope(Engine());
  HostState& state = HostState::For(Engine());
  EXPECT_GE(state.WrapperCount(), 1u);
  // Asks V8 for a full collection, which would otherwise come at a time of its own choosing. The
  // check afterwards only wants fewer than 200 left, because the exact number that survives is not
  // fixed.
  for (int i = 0; i < 3; ++i) scope.isolate()->LowMemoryNotification();
  EXPECT_LT(state.WrapperCount(), 200u);
}

TEST_F(ToolkitTest, DestroyedEngineObjectKeepsItsWrapperAndReadsAsMissing) {
  // The global keeps the wrapper reachable across the separate scripts below. Reading transform
  // gives the transform a wrapper too before the object is destroyed.
  Run("globalThis.kept = new CS.SceneObject('doomed'); kept.transform;");
  engine::SceneObject* object = engine::Scenes::FindFirstActive("doomed");
  ASSERT_NE(object, nullptr);
  engine::DestroyImmediate(object);
  Frame();  // the destroyed object's memory goes at the end of the frame
  // The wrapper outlives its object: it keeps its script type and still fits a scene object
  // parameter, so Pick takes the same form as for a live object, but the host sees the object as
  // missing.
  EXPECT_EQ(Run(R"(
    const P = CS.Test.Probe;
    [kept instanceof CS.SceneObject, P.IsMissing(kept), P.RefMissing(kept), P.Pick(kept)].join()
  )"),
            "true,true,true,object");
  // Using the missing object is an error in both directions, as an argument and as a receiver.
  // Only the presence of an error is checked, not its wording.
  EXPECT_NE(ErrorOf("CS.Test.Probe.NameOf(kept)"), "");
  EXPECT_NE(ErrorOf("kept.name"), "");
  {
    js::ScriptEngine::Scope scope(Engine());
    auto value = Engine().Eval("kept", "x").Get(scope.isolate());
    HostState& state = HostState::For(Engine());
    EXPECT_TRUE(Converter<engine::SceneObject*>::Fits(state, value));
    // Fits and From differ on purpose for a destroyed object: the value is accepted and then
    // converts to null, so host code behind such a parameter must be ready for null.
    EXPECT_EQ(Converter<engine::SceneObject*>::From(state, value), nullptr);
  }
}

// A borrowed method must not run on a foreign receiver, since the host would read its object out
// of an unrelated value. Calling a type without new and constructing one that has no script
// constructor fail with separate messages.
TEST_F(ToolkitTest, ReceiversAndConstructionAreChecked) {
  EXPECT_NE(ErrorOf("CS.Test.Probe.prototype.Increment.call({})").find("Illegal invocation"), std::string::npos);
  EXPECT_NE(ErrorOf("CS.Test.Probe()").find("needs new"), std::string::npos);
  EXPECT_NE(ErrorOf("new CS.Component()").find("cannot be constructed"), std::string::npos);
  EXPECT_EQ(Run("const p = new CS.Test.Probe(); p.Increment(); p.Increment(); p.counter"), "2");
}

}  // namespace
}  // namespace bindingtest
