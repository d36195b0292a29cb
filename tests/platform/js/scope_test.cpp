// Entering the engine: scopes held around many calls and calls nested in
// script calls. The engine stays entered between scopes, so these check that
// every call still keeps its own error and promise-work rules.
#include "tests/platform/js/js_test_support.h"

#include <string>

namespace jstest {
namespace {

using EngineScopeTest = EngineTest;

TEST_F(EngineScopeTest, CallsInsideOneHeldScopeKeepTheirOwnErrorsAndPromiseWork) {
  auto queue = js::Function::From(Engine().Eval(R"(
    globalThis.order = [];
    (tag) => { Promise.resolve().then(() => order.push('then ' + tag)); order.push('call ' + tag); }
  )", "chunk"));
  auto fail = js::Function::From(Engine().Eval("(x) => { throw new RangeError('no ' + x); }", "chunk"));
  {
    js::ScriptEngine::Scope scope(Engine());
    queue.Call(std::string("a"));
    try {
      fail.Call(1);
      FAIL() << "the script error did not reach the caller";
    } catch (const js::ScriptError& e) {
      EXPECT_STREQ(e.what(), "RangeError: no 1");
    }
    queue.Call(std::string("b"));
    // A scope nested in the held one still reads the same context.
    js::ScriptEngine::Scope nested(Engine());
    EXPECT_TRUE(nested.context() == scope.context());
  }
  EXPECT_EQ(EvalString("order.join()"), "call a,then a,call b,then b");
}

// A pass scope serves calls only while it is the innermost scope.
TEST_F(EngineScopeTest, PassScopeIsInPassOnlyWhileInnermost) {
  auto add = js::Function::From(Engine().Eval("globalThis.n = 0; (() => { n++; })", "chunk"));
  EXPECT_FALSE(Engine().InPass());
  ASSERT_TRUE(js::ScriptEngine::NoScopeOpen());
  {
    js::ScriptEngine::PassScope pass(Engine());
    EXPECT_TRUE(Engine().InPass());
    EXPECT_FALSE(js::ScriptEngine::NoScopeOpen());
    v8::Isolate* isolate = Engine().Isolate();
    for (int i = 0; i < 3; ++i) Engine().CallFunction(add.Get(isolate), v8::Undefined(isolate), 0, nullptr);
    {
      js::ScriptEngine::Scope nested(Engine());
      EXPECT_FALSE(Engine().InPass());
    }
    EXPECT_TRUE(Engine().InPass());
  }
  EXPECT_FALSE(Engine().InPass());
  EXPECT_EQ(EvalString("String(n)"), "3");
}

TEST_F(EngineScopeTest, CallMadeFromInsideAScriptCallLeavesPromiseWorkToTheOuterCall) {
  auto queue = js::Function::From(Engine().Eval(
      "globalThis.order = []; (() => { Promise.resolve().then(() => order.push('inner then')); })", "chunk"));
  auto note = js::Function::From(Engine().Eval("(text) => { order.push(text); }", "chunk"));
  Engine().SetGlobal("inner", [&](v8::Local<v8::Context>) {
    return Engine().NewFunction([&](const v8::FunctionCallbackInfo<v8::Value>&) {
      queue.Call();
      note.Call(std::string("inner returned"));
    }, "inner");
  });
  auto outer = js::Function::From(Engine().Eval("() => { inner(); order.push('outer body'); }", "chunk"));
  outer.Call();
  EXPECT_EQ(EvalString("order.join()"), "inner returned,outer body,inner then");
}

}  // namespace
}  // namespace jstest
