// The environment around the scripts: tick, timers, failure reports, console
// and the globals left to the bundle.
#include "tests/platform/js/js_test_support.h"

namespace jstest {
namespace {

using ScriptEnvironmentTest = EngineTest;

// The promise callback is registered second but runs first, because the two kinds of work are
// drained at different moments.
TEST_F(ScriptEnvironmentTest, TimersAndPromisesRunOnlyWhenTicked) {
  Engine().Eval(R"(
    globalThis.fired = [];
    setTimeout(() => fired.push('timeout'), 0);
    Promise.resolve().then(() => fired.push('micro'));
  )", "chunk");
  // Promise work queued by a host call runs when the call returns; timers wait for a tick.
  EXPECT_EQ(EvalString("fired.join()"), "micro");
  // Even a delay of 0 is not bound to a particular tick, so the test keeps ticking until the timer
  // has fired.
  EXPECT_TRUE(TickUntil([&] { return EvalString("fired.join()") == "micro,timeout"; }));
}

TEST_F(ScriptEnvironmentTest, IntervalKeepsFiringAcrossTicks) {
  // The interval clears itself on its third run, so n stops at 3. Without that it could pass 3
  // between two checks and the comparison would never hold.
  Engine().Eval("globalThis.n = 0; globalThis.h = setInterval(() => { if (++n === 3) clearInterval(h); }, 1);", "c");
  EXPECT_TRUE(TickUntil([&] { return EvalString("n") == "3"; }));
}

TEST_F(ScriptEnvironmentTest, TimerContinuationsResolveInTheSameTick) {
  // The promise callback is created inside the timer callback, so it runs only if promise work is
  // also drained after timers, not just after calls from the host.
  Engine().Eval("globalThis.out = ''; setTimeout(() => Promise.resolve().then(() => { out = 'then'; }), 0);", "c");
  EXPECT_TRUE(TickUntil([&] { return EvalString("out") == "then"; }));
}

TEST_F(ScriptEnvironmentTest, UnhandledRejectionIsLoggedAndTheProcessGoesOn) {
  // Eval itself returns normally. The rejection is reported through the log, as an error that
  // carries the reason's message.
  Engine().Eval("Promise.reject(new Error('nobody listens'));", "chunk");
  EXPECT_TRUE(TickUntil([&] { return Log().Contains(engine::LogLevel::Error, "unhandled promise rejection"); }));
  EXPECT_TRUE(Log().Contains("nobody listens"));
  EXPECT_EQ(EvalString("'alive'"), "alive");
}

TEST_F(ScriptEnvironmentTest, ThrowInsideTimerIsLoggedAndLaterTimersStillRun) {
  // The second timer is due later than the faulty one, so it shows that the exception did not stop
  // the timer loop.
  Engine().Eval(R"(
    globalThis.after = false;
    setTimeout(() => { throw new Error('timer fault'); }, 0);
    setTimeout(() => { after = true; }, 2);
  )", "chunk");
  EXPECT_TRUE(TickUntil([&] { return EvalString("after") == "true"; }));
  EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "timer fault"));
}

TEST_F(ScriptEnvironmentTest, ConsoleWritesToTheEngineLog) {
  struct Case {
    const char* call;
    engine::LogLevel level;
    const char* text;
  };
  // Placeholders such as %d are filled in, objects are printed with their fields, and further
  // arguments are joined by a space. The method called decides the log level.
  const Case cases[] = {
      {"console.log('plain %d', 42)", engine::LogLevel::Plain, "plain 42"},
      {"console.info('info', {a: 1})", engine::LogLevel::Plain, "info { a: 1 }"},
      {"console.warn('careful')", engine::LogLevel::Warning, "careful"},
      {"console.error('broken', 'twice')", engine::LogLevel::Error, "broken twice"},
  };
  for (const auto& c : cases) {
    Engine().Eval(c.call, "chunk");
    // Looks at the newest entry of the level, since log and info share one level and earlier cases
    // stay in the log.
    EXPECT_EQ(Log().Texts(c.level).back(), c.text) << c.call;
  }
}

TEST_F(ScriptEnvironmentTest, NodeGlobalsAreGoneAndScriptGlobalsRemain) {
  const char* absent[] = {"process", "Buffer", "global", "module", "exports", "fetch",
                          "__filename", "__dirname", "Request", "Response", "Headers", "FormData"};
  for (const char* name : absent) {
    // typeof yields "undefined" for an undeclared name instead of throwing, so a missing global
    // can be tested without a try block.
    EXPECT_EQ(EvalString(std::string("typeof ") + name), "undefined") << name;
  }
  const char* present[] = {"setTimeout", "clearTimeout", "setInterval", "queueMicrotask", "require", "console"};
  for (const char* name : present) {
    EXPECT_NE(EvalString(std::string("typeof ") + name), "undefined") << name;
  }
  // The bundle's require is the engine's own: node's built-in modules are not reachable.
  EXPECT_EQ(EvalString("try { require('fs'); 'reached' } catch (e) { e.message }"), "Cannot find module 'fs'");
}

TEST_F(ScriptEnvironmentTest, HeldValuesEmptyOnceTheEngineIsGone) {
  // Both handles are kept past the engine's life on purpose. Destroying the engine must empty
  // them, so that a late call ends in a ScriptError rather than reaching into a script heap that
  // is gone.
  js::Value kept = Engine().Eval("({ a: 1 })", "chunk");
  js::Function fn = js::Function::From(Engine().Eval("(() => 1)", "chunk"));
  ASSERT_FALSE(kept.IsEmpty());
  engine_.reset();
  EXPECT_TRUE(kept.IsEmpty());
  EXPECT_THROW(fn.Call(), js::ScriptError);
}

TEST_F(ScriptEnvironmentTest, EnginesCanBeMadeOneAfterAnother) {
  for (int i = 0; i < 2; ++i) {
    // Each engine is destroyed at the end of its pass, before the next one is built. Port -1
    // leaves the debugger off.
    js::ScriptEngine engine(loader, {.inspectorPort = -1});
    EXPECT_EQ(engine.Eval("6 * 7", "chunk").ToNumber(), 42);
  }
}

}  // namespace
}  // namespace jstest
