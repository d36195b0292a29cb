// Calls between host and script: host functions, script callbacks held by
// the host, reference arguments and errors crossing both ways.
#include "tests/platform/js/js_test_support.h"

#include <stdexcept>
#include <unordered_set>

#include "platform/js/box.h"
#include "platform/js/convert.h"

namespace jstest {
namespace {

class HostCallTest : public EngineTest {
 protected:
  // Installs a global host function.
  void Define(const char* name, js::HostCallback cb) {
    // The lambda refers to the arguments of Define, so it has to run before Define returns. It can
    // also run only once, because it moves the callback away.
    Engine().SetGlobal(name, [&](v8::Local<v8::Context>) { return Engine().NewFunction(std::move(cb), name); });
  }
};

TEST_F(HostCallTest, BoxCarriesOutArgumentsBothWays) {
  // divmod(a, b, quotientBox, remainderBox): slot 0 is read before and written after.
  Define("divmod", [](const v8::FunctionCallbackInfo<v8::Value>& info) {
    auto context = info.GetIsolate()->GetCurrentContext();
    int a = info[0]->Int32Value(context).FromJust();
    int b = info[1]->Int32Value(context).FromJust();
    // The value in the box is read before it is overwritten. -1 stands in if the conversion fails.
    int seen = js::ReadBox(context, info[2])->Int32Value(context).FromMaybe(-1);
    js::WriteBox(context, info[2], v8::Integer::New(info.GetIsolate(), a / b + seen));
    js::WriteBox(context, info[3], v8::Integer::New(info.GetIsolate(), a % b));
  });
  // 17 / 5 = 3 plus the 100 already in the box gives 103, and 17 % 5 leaves 2. An ordinary
  // one-element array serves as the box.
  EXPECT_EQ(EvalString("const q = [100], r = [0]; divmod(17, 5, q, r); q[0] + ',' + r[0]"), "103,2");
  {
    // Creating and reading script values directly from the host needs the engine's scope, which
    // also supplies the isolate and context.
    js::ScriptEngine::Scope scope(Engine());
    auto box = js::NewBox(scope.context(), v8::Integer::New(scope.isolate(), 5));
    EXPECT_EQ(js::ReadBox(scope.context(), box)->Int32Value(scope.context()).FromJust(), 5);
    // A value that is not a box reads as undefined, and writing to one returns false. Neither
    // throws.
    EXPECT_TRUE(js::ReadBox(scope.context(), v8::Number::New(scope.isolate(), 1))->IsUndefined());
    EXPECT_FALSE(js::WriteBox(scope.context(), v8::Null(scope.isolate()), box));
  }
}

TEST_F(HostCallTest, HostExceptionBecomesCatchableScriptError) {
  Define("explode", [](const v8::FunctionCallbackInfo<v8::Value>&) { throw std::runtime_error("host says no"); });
  // The call is wrapped in a named function so that the stack has a frame to look for. The error
  // must be a real Error with the host's message and the script's stack.
  std::string result = EvalString(R"(
    function caller() { explode(); }
    let text;
    try { caller(); } catch (e) { text = (e instanceof Error) + '|' + e.message + '|' + /at caller/.test(e.stack); }
    text
  )");
  EXPECT_EQ(result, "true|host says no|true");
}

TEST_F(HostCallTest, UncaughtHostExceptionReachesTheHostCallerAsScriptError) {
  Define("explode", [](const v8::FunctionCallbackInfo<v8::Value>&) { throw std::runtime_error("deep"); });
  try {
    Engine().Eval("explode()", "chunk");
    FAIL();
  } catch (const js::ScriptError& e) {
    // The text includes the error's class name, as in script. The stack names the chunk passed to
    // Eval, which tells where the call came from.
    EXPECT_STREQ(e.what(), "Error: deep");
    EXPECT_NE(e.Stack().find("chunk"), std::string::npos) << e.Stack();
  }
}

TEST_F(HostCallTest, ScriptErrorPassingThroughHostKeepsTheThrownValue) {
  // script -> host -> script callback that throws -> host rethrows -> script sees its own object.
  Define("callBack", [this](const v8::FunctionCallbackInfo<v8::Value>& info) {
    // Call throws a ScriptError, which nothing here catches, so it leaves the host function and
    // turns back into a script exception. The strict comparison in the script fails if the object
    // is copied or wrapped on the way.
    js::Function fn(Engine(), info[0].As<v8::Function>());
    fn.Call();
  });
  EXPECT_EQ(EvalString(R"(
    const mine = { tag: 'original' };
    let same;
    try { callBack(() => { throw mine; }); } catch (e) { same = e === mine; }
    String(same)
  )"), "true");
}

TEST_F(HostCallTest, FunctionHandlesCompareByScriptIdentity) {
  // The handles live in this local, so they are released before TearDown destroys the engine.
  std::vector<js::Function> seen;
  Define("keep", [&](const v8::FunctionCallbackInfo<v8::Value>& info) {
    seen.emplace_back(Engine(), info[0].As<v8::Function>());
  });
  Engine().Eval("const f = (a, b) => a + b; const g = () => 0; keep(f); keep(f); keep(g);", "chunk");
  ASSERT_EQ(seen.size(), 3u);
  // The function f was passed twice and made two separate handles. They are equal because they
  // refer to the same script function.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_NE(seen[0], seen[2]);
  // Equal handles must have equal hashes, or the set below would keep both and hold three entries
  // instead of two.
  EXPECT_EQ(std::hash<js::Function>{}(seen[0]), std::hash<js::Function>{}(seen[1]));
  std::unordered_set<js::Function> set(seen.begin(), seen.end());
  EXPECT_EQ(set.size(), 2u);
  // Host arguments are converted by type, so the same script function adds the integers and joins
  // the strings.
  EXPECT_EQ(seen[0].Call(2, 3).ToNumber(), 5);
  EXPECT_EQ(seen[0].Call(std::string("a"), "b").ToString(), "ab");
}

TEST_F(HostCallTest, CallFromHostRunsQueuedPromiseWorkBeforeReturning) {
  // Eval only returns the inner function. The promise work is queued later, when the host calls
  // it.
  auto fn = js::Function::From(Engine().Eval(
      "globalThis.done = false; (() => { Promise.resolve().then(() => { done = true; }); })", "chunk"));
  fn.Call();
  EXPECT_EQ(EvalString("String(done)"), "true");
}

TEST_F(HostCallTest, ScriptThrowInHostCallBecomesScriptError) {
  auto fn = js::Function::From(Engine().Eval("(x) => { throw new TypeError('bad ' + x); }", "chunk"));
  try {
    // The integer 7 arrives in the script as a number and ends up in the message.
    fn.Call(7);
    FAIL();
  } catch (const js::ScriptError& e) {
    EXPECT_STREQ(e.what(), "TypeError: bad 7");
    // The thrown script value travels with the exception, not just its text.
    EXPECT_FALSE(e.Thrown().IsEmpty());
  }
  // Reported to the caller only.
  Engine().Tick();
  // The tick gives a delayed report the chance to appear. A caught error must not also be logged
  // as uncaught.
  EXPECT_EQ(Log().Count("uncaught"), 0u);
}

}  // namespace
}  // namespace jstest
