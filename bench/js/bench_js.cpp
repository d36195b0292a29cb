// Calls across the host/script boundary: the engine's wrappers against the
// raw V8 calls they are built on, in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/js/convert.h"
#include "platform/js/function.h"
#include "platform/js/script_engine.h"

namespace {

class NoModules : public js::IModuleLoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

js::ScriptEngine& Engine() {
  // Made once for the whole run, never destroyed: static destructors must not touch V8.
  static auto* engine = new js::ScriptEngine(std::make_shared<NoModules>(), {.inspectorPort = -1});
  return *engine;
}

constexpr int kCalls = 1000;

// 1,000 calls of a script function through js::Function (converted arguments,
// a scope per call, the microtask checkpoint that ends an outermost call, and
// the result held as a js::Value).
void BM_FunctionCall(benchmark::State& state) {
  auto fn = js::Function::From(Engine().Eval("(a, b) => a + b", "bench"));
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(fn.Call(i, 2));
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_FunctionCall);

// The same 1,000 calls as a bare v8::Function::Call inside one scope.
void BM_RawV8Call(benchmark::State& state) {
  auto fn = js::Function::From(Engine().Eval("(a, b) => a + b", "bench"));
  js::ScriptEngine::Scope scope(Engine());
  auto local = fn.Get(scope.isolate());
  auto context = scope.context();
  for (auto _ : state) {
    for (int i = 0; i < kCalls; ++i) {
      v8::HandleScope handles(scope.isolate());
      v8::Local<v8::Value> argv[] = {v8::Integer::New(scope.isolate(), i), v8::Integer::New(scope.isolate(), 2)};
      benchmark::DoNotOptimize(local->Call(context, v8::Undefined(scope.isolate()), 2, argv));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RawV8Call);

void Add(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto context = info.GetIsolate()->GetCurrentContext();
  info.GetReturnValue().Set(info[0]->NumberValue(context).FromMaybe(0) + info[1]->NumberValue(context).FromMaybe(0));
}

// A script loop of 1,000 calls to a host function made with NewFunction
// (std::function behind a guard that turns host exceptions into script errors).
void BM_ScriptCallsHostFunction(benchmark::State& state) {
  Engine().SetGlobal("hostAdd", [](v8::Local<v8::Context>) { return Engine().NewFunction(Add, "hostAdd"); });
  auto loop = js::Function::From(
      Engine().Eval("(() => { let s = 0; for (let i = 0; i < 1000; ++i) s = hostAdd(s, i); return s; })", "bench"));
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_ScriptCallsHostFunction);

// The same loop against a bare function-template callback.
void BM_ScriptCallsRawTemplate(benchmark::State& state) {
  Engine().SetGlobal("rawAdd", [](v8::Local<v8::Context> context) -> v8::Local<v8::Value> {
    return v8::FunctionTemplate::New(context->GetIsolate(), Add)->GetFunction(context).ToLocalChecked();
  });
  auto loop = js::Function::From(
      Engine().Eval("(() => { let s = 0; for (let i = 0; i < 1000; ++i) s = rawAdd(s, i); return s; })", "bench"));
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_ScriptCallsRawTemplate);

}  // namespace

BENCHMARK_MAIN();
