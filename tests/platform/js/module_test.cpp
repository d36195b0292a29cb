// ES modules, CommonJS modules and the ways they load each other.
#include "tests/platform/js/js_test_support.h"

#include "platform/js/builtin_module_loader.h"
#include "platform/js/module_system.h"

namespace jstest {
namespace {

using ModuleTest = EngineTest;

// "main" has no directory, so "./cjs/counter.js" resolves to the id "cjs/counter.js", while the
// bare "lib/math" is taken as it stands. A CommonJS module shows its exports to an ES importer in
// two ways: each property as a named import and the exports object as the default. The result
// joins add(2, 3) = 5 with count = 7 read both ways.
TEST_F(ModuleTest, EsModuleImportsEsModuleAndCommonJs) {
  loader->Add("main", R"(
    import { add } from "lib/math";
    import counter, { count } from "./cjs/counter.js";
    export const result = add(2, 3) + ":" + count + ":" + counter.count;
  )", ESM);
  loader->Add("lib/math", "export function add(a, b) { return a + b; }", ESM);
  loader->Add("cjs/counter.js", "exports.count = 7;", CJS);
  auto ns = Engine().ExecuteModule("main");
  EXPECT_EQ(ns.Property("result").ToString(), "5:7:7");
}

// Relative names resolve against the requiring module, not the entry point: './a.js' from
// app/main.js is app/a.js, and '../shared/b.js' from app/a.js is shared/b.js. The second require
// must return the cached object itself, because `same` compares identity and a fresh evaluation
// would build another object.
TEST_F(ModuleTest, CommonJsRequireChainResolvesRelativeToEachModule) {
  loader->Add("app/main.js", R"(
    const a = require('./a.js');
    const again = require('./a.js');
    module.exports = { text: a.text, same: a === again, id: module.id, file: __filename };
  )", CJS);
  loader->Add("app/a.js", "module.exports = { text: 'a>' + require('../shared/b.js') };", CJS);
  loader->Add("shared/b.js", "module.exports = 'b';", CJS);
  auto exports = Engine().ExecuteModule("app/main.js");
  EXPECT_EQ(exports.Property("text").ToString(), "a>b");
  EXPECT_TRUE(exports.Property("same").ToBool());
  EXPECT_EQ(exports.Property("id").ToString(), "app/main.js");
  EXPECT_EQ(exports.Property("file").ToString(), "app/main.js");
}

TEST_F(ModuleTest, RequireCycleSeesPartialExports) {
  // x sets `early` before it requires y, and y requires x back while x is unfinished. The exports
  // object must therefore be cached before the body runs; y then reads early = 1 and hands it back
  // as `seen`. Without that entry the cycle would recurse or read undefined.
  loader->Add("x", "exports.early = 1; const y = require('y'); exports.seen = y.sawEarly;", CJS);
  loader->Add("y", "exports.sawEarly = require('x').early;", CJS);
  EXPECT_EQ(Engine().ExecuteModule("x").Property("seen").ToNumber(), 1);
}

TEST_F(ModuleTest, CommonJsRequiresEsModuleNamespace) {
  // Requiring an ES module yields its namespace, so the default export is reached as ns.default
  // and is not ns itself. module.exports is replaced by a string here, and ExecuteModule returns
  // that string: 'v' + 'd'.
  loader->Add("main", "const ns = require('esm'); module.exports = ns.value + ns.default;", CJS);
  loader->Add("esm", "export const value = 'v'; export default 'd';", ESM);
  EXPECT_EQ(Engine().ExecuteModule("main").ToString(), "vd");
}

TEST_F(ModuleTest, EachSpecifierIsEvaluatedOnceAndCached) {
  // The counter lives on globalThis, so it would outlast a second evaluation and read 2.
  loader->Add("main", "globalThis.runs = (globalThis.runs || 0) + 1; export const n = globalThis.runs;", ESM);
  Engine().ExecuteModule("main");
  Engine().ExecuteModule("main");
  EXPECT_EQ(EvalString("runs"), "1");
  // require and ExecuteModule must share one cache; a separate one would evaluate "main" again and
  // make n 2.
  EXPECT_EQ(EvalString("require('main').n"), "1");
}

TEST_F(ModuleTest, GlobalRequireTakesTheNameAsAValue) {
  // The id holds both kinds of quote, so pasting it into generated source would break the syntax.
  // After the C++ escapes the script reads require("it's \"quoted\""), and the id must reach the
  // loader unchanged.
  loader->Add("it's \"quoted\"", "module.exports = 'ok';", CJS);
  EXPECT_EQ(EvalString("require(\"it's \\\"quoted\\\"\")"), "ok");
}

TEST_F(ModuleTest, FailingModulesThrowTheirReason) {
  struct Case {
    const char* name;
    const char* source;
    js::ModuleKind kind;
    const char* message;
  };
  // The cases fail at different stages: a throw while the body runs, a syntax error on compiling,
  // and an import that cannot be found. For syntax errors just the class name is compared, since
  // the rest of the wording belongs to the script engine.
  const Case cases[] = {
      {"esm-throws", "throw new Error('boom');", ESM, "Error: boom"},
      {"cjs-throws", "throw new RangeError('cjs');", CJS, "RangeError: cjs"},
      {"esm-syntax", "export const = ;", ESM, "SyntaxError"},
      {"cjs-syntax", "function (", CJS, "SyntaxError"},
      {"esm-missing-import", "import x from 'nowhere';", ESM, "Cannot find module 'nowhere'"},
  };
  for (const auto& c : cases) loader->Add(c.name, c.source, c.kind);
  // One engine runs the cases in turn, so a failed module must also leave it fit to load the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Engine().ExecuteModule(c.name);
      ADD_FAILURE() << "no exception";
    } catch (const js::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Each failure reached the caller once and is not reported again later.
  for (int i = 0; i < 5; ++i) Engine().Tick();
  // An ES module reports its failure through a promise. ExecuteModule has already thrown that
  // reason, so the rejection has to count as handled, or these ticks would log it a second time.
  EXPECT_EQ(Log().Count("unhandled promise rejection"), 0u);
  EXPECT_EQ(EvalString("1 + 1"), "2");
}

TEST_F(ModuleTest, LaterRejectionOfAStartedModuleIsLoggedOnce) {
  // The await on a 1 ms timer suspends the module, so ExecuteModule returns before the throw
  // happens. By then there is no caller left to receive the error, and the log is where it must
  // show up.
  loader->Add("main", "await new Promise(r => setTimeout(r, 1)); throw new TypeError('late');", ESM);
  EXPECT_NO_THROW(Engine().ExecuteModule("main"));
  EXPECT_TRUE(TickUntil([&] { return Log().Contains(engine::LogLevel::Error, "TypeError: late"); }));
  // Further ticks give a duplicate report the chance to appear before the count is checked.
  for (int i = 0; i < 3; ++i) Engine().Tick();
  EXPECT_EQ(Log().Count("TypeError: late"), 1u);
}

TEST_F(ModuleTest, SyntaxErrorNamesTheChunkAndLine) {
  try {
    // The faulty `let = = 2` follows the newline, and lines count from 1, so the message has to
    // contain "chunk:2".
    Engine().Eval("let a = 1;\nlet = = 2;", "chunk");
    FAIL();
  } catch (const js::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("SyntaxError"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("chunk:2"), std::string::npos) << e.what();
  }
}

TEST_F(ModuleTest, PendingTopLevelAwaitCountsAsStarted) {
  loader->Add("main", "globalThis.step = 1; await new Promise(r => setTimeout(r, 1)); globalThis.step = 2;", ESM);
  EXPECT_NO_THROW(Engine().ExecuteModule("main"));
  // The code before the await has run by the time ExecuteModule returns, so step is 1. Setting it
  // to 2 needs the timer, which fires during later ticks.
  EXPECT_EQ(EvalString("step"), "1");
  EXPECT_TRUE(TickUntil([&] { return EvalString("step") == "2"; }));
}

TEST_F(ModuleTest, MissingModuleAndFailingLoaderBecomeScriptErrors) {
  loader->throwOn = "bad";
  // Eval returns the value of the last expression, here the one in the catch block, so the
  // script's own view of the error can be compared as a string.
  EXPECT_EQ(EvalString("try { require('absent') } catch (e) { e.message }"), "Cannot find module 'absent'");
  EXPECT_EQ(EvalString("try { require('bad') } catch (e) { e.message }"),
            "module loader failed for 'bad': disk on fire");
  // The same missing module, asked for from C++, must arrive as a ScriptError.
  EXPECT_THROW(Engine().ExecuteModule("absent"), js::ScriptError);
}

TEST_F(ModuleTest, NativeModulesServeHostObjectsToImportAndRequire) {
  int made = 0;
  // The factory's object is kept under its id and shared by require and import, so `made` ends at
  // 1 although both styles load it. To an ES importer the object is the default export and its
  // properties are named exports, hence "hi" + "hi".
  Engine().RegisterNativeModule("jesk/host", [&](v8::Local<v8::Context> context) {
    ++made;
    auto obj = v8::Object::New(context->GetIsolate());
    // Set returns a Maybe, and Check ends the process if the property could not be set.
    obj->Set(context, js::ToV8String(context->GetIsolate(), "greet"), js::ToV8String(context->GetIsolate(), "hi"))
        .Check();
    return obj;
  });
  EXPECT_EQ(EvalString("require('jesk/host').greet"), "hi");
  loader->Add("main2", "import host, { greet } from 'jesk/host'; export const r = greet + host.greet;", ESM);
  EXPECT_EQ(Engine().ExecuteModule("main2").Property("r").ToString(), "hihi");
  EXPECT_EQ(made, 1);
}

TEST_F(ModuleTest, BuiltinLoaderServesTheCommonJsRuntime) {
  auto builtins = std::make_shared<js::BuiltinModuleLoader>();
  builtins->AddSource("jesk/util.js", "export const twice = (x) => x * 2;", ESM);
  builtins->AddSource("jes-commonjs/legacy.js", "module.exports = { name: 'legacy' };", CJS);
  // The ES kind of require.mjs is known without an AddSource call: the loader brings that module
  // itself. Ids added by the test keep the kind they were given.
  EXPECT_TRUE(builtins->IsESM("jes-commonjs/require.mjs"));
  EXPECT_FALSE(builtins->IsESM("jes-commonjs/legacy.js"));
  EXPECT_TRUE(builtins->Source("missing").empty());
  builtins->AddSource("main", R"(
    import { require } from "jes-commonjs/require.mjs";
    import { twice } from "jesk/util.js";
    export const r = require("jes-commonjs/legacy.js").name + twice(21);
  )", ESM);
  // This test needs an engine on the builtin loader, so it makes its own and never calls Engine(),
  // which would create the fixture's one. The result is 'legacy' + 2 * 21.
  js::ScriptEngine engine(builtins, {.inspectorPort = -1});
  EXPECT_EQ(engine.ExecuteModule("main").Property("r").ToString(), "legacy42");
}

TEST_F(ModuleTest, DynamicImportResolvesThroughTheLoader) {
  // './lazy' resolves against dir/main to dir/lazy. The then callback may run after ExecuteModule
  // returns, so the test polls; until then the global is undefined and the comparison just fails.
  loader->Add("dir/main", "import('./lazy').then(ns => { globalThis.lazy = ns.v; });", ESM);
  loader->Add("dir/lazy", "export const v = 'loaded';", ESM);
  Engine().ExecuteModule("dir/main");
  EXPECT_TRUE(TickUntil([&] { return EvalString("globalThis.lazy") == "loaded"; }));
}

TEST_F(ModuleTest, ReachingAModuleWhileItEvaluatesGivesItAsItStands) {
  // Each of these once aborted the process inside the engine.
  loader->Add("self", R"(
    export const early = 'e';
    const ns = require('self');
    let late = 'unread';
    try { ns.later; } catch (e) { late = e.name; }
    globalThis.selfSeen = [ns.early, late].join();
    import('self').then(again => { globalThis.selfAgain = again === ns; });
    export const later = 'l';
  )", ESM);
  // require('self') returns the live namespace of the running module. `early` is already
  // initialised, but `later` is declared further down, so reading it throws a ReferenceError whose
  // name ends up in `late`. The later import() must yield the same namespace object, not a second
  // instance.
  Engine().ExecuteModule("self");
  EXPECT_EQ(EvalString("selfSeen"), "e,ReferenceError");
  EXPECT_TRUE(TickUntil([&] { return EvalString("String(globalThis.selfAgain)") == "true"; }));

  // A cycle through import(): b, evaluated as a's static import, imports a.
  loader->Add("a", "import { b } from 'b'; export const a = 'a' + b;", ESM);
  // b runs first, being a's static import, and its import('a') has to wait until a has finished.
  // Object.keys on a namespace throws while a binding is uninitialised, so getting "a" shows that
  // the callback ran after a's evaluation.
  loader->Add("b", "export const b = 'b'; import('a').then(ns => { globalThis.cycle = Object.keys(ns).join(); });",
              ESM);
  EXPECT_EQ(Engine().ExecuteModule("a").Property("a").ToString(), "ab");
  EXPECT_TRUE(TickUntil([&] { return EvalString("String(globalThis.cycle)") == "a"; }));

  // A CommonJS module that runs while its ES importer links gets a catchable error.
  loader->Add("linking", "import x from 'cjs-back'; export const y = x;", ESM);
  // The message becomes the exports of cjs-back, comes in as the default import x and leaves as y,
  // where the test can read it. If the require had succeeded, y would be 'no'.
  loader->Add("cjs-back", "try { require('linking'); module.exports = 'no'; } catch (e) { module.exports = e.message; }",
              CJS);
  EXPECT_EQ(Engine().ExecuteModule("linking").Property("y").ToString(),
            "module 'linking' is still linking and cannot be loaded from inside its own link");
}

TEST(ModuleResolve, RelativeSpecifiers) {
  struct Case {
    const char* referrer;
    const char* specifier;
    const char* id;
  };
  // An empty referrer or a bare specifier leaves the name unchanged. From a/b/c.js the starting
  // directory is a/b, so '../../../d.js' reaches the root after two steps, and the third is
  // dropped rather than kept or refused. Single dots vanish.
  const Case cases[] = {
      {"", "main", "main"},
      {"a/b/c.js", "./d.js", "a/b/d.js"},
      {"a/b/c.js", "../d.js", "a/d.js"},
      {"a/b/c.js", "../../../d.js", "d.js"},
      {"a/b/c.js", "lib/x", "lib/x"},
      {"c.js", "./x/./y.js", "x/y.js"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(js::detail::ModuleSystem::Resolve(c.referrer, c.specifier), c.id) << c.referrer << " + " << c.specifier;
  }
}

}  // namespace
}  // namespace jstest
