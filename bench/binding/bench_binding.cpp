// Script calls into bound host members against bare function-template
// callbacks doing the same work, in the same run: a static function of two
// numbers, and an instance method on a host object.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/js/function.h"
#include "platform/js/script_engine.h"
#include "script/binding/class_builder.h"
#include "script/binding/host_state.h"
#include "script/binding/install.h"
#include "script/binding/registry.h"

namespace {

class NoModules : public js::IModuleLoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class Counter {
 public:
  double Add(double amount) { return total_ += amount; }

 private:
  double total_ = 0;
};

double Sum(double a, double b) { return a + b; }
struct MathApi {};

js::ScriptEngine& Engine() {
  // Made once for the whole run, never destroyed: static destructors must not touch V8.
  static auto* engine = [] {
    binding::Registry::Add(binding::Class<Counter>("Bench.Counter").Ctor<>().Method<&Counter::Add>("Add").Build());
    binding::Registry::Add(binding::Class<MathApi>("Bench.Math").NoCtor().Static<&Sum>("Sum").Build());
    auto* made = new js::ScriptEngine(std::make_shared<NoModules>(), {.inspectorPort = -1});
    binding::InstallAll(*made);
    return made;
  }();
  return *engine;
}

constexpr int kCalls = 1000;

void RawSum(const v8::FunctionCallbackInfo<v8::Value>& info) {
  if (info.Length() != 2 || !info[0]->IsNumber() || !info[1]->IsNumber()) return;
  info.GetReturnValue().Set(Sum(info[0].As<v8::Number>()->Value(), info[1].As<v8::Number>()->Value()));
}

void RawAdd(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto self = info.This();
  if (self->InternalFieldCount() < 1 || info.Length() != 1 || !info[0]->IsNumber()) return;
  auto* counter = static_cast<Counter*>(self->GetAlignedPointerFromInternalField(0));
  info.GetReturnValue().Set(counter->Add(info[0].As<v8::Number>()->Value()));
}

js::Function Loop(const char* body) {
  return js::Function::From(Engine().Eval(body, "bench"));
}

void BM_BoundStaticOfTwoNumbers(benchmark::State& state) {
  auto loop = Loop("(() => { const f = CS.Bench.Math.Sum; let s = 0; for (let i = 0; i < 1000; ++i) s = f(s, i); return s; })");
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_BoundStaticOfTwoNumbers);

void BM_RawStaticOfTwoNumbers(benchmark::State& state) {
  Engine().SetGlobal("rawSum", [](v8::Local<v8::Context> context) -> v8::Local<v8::Value> {
    return v8::FunctionTemplate::New(context->GetIsolate(), RawSum)->GetFunction(context).ToLocalChecked();
  });
  auto loop = Loop("(() => { const f = rawSum; let s = 0; for (let i = 0; i < 1000; ++i) s = f(s, i); return s; })");
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RawStaticOfTwoNumbers);

void BM_BoundInstanceMethod(benchmark::State& state) {
  auto loop = Loop("(() => { const c = globalThis.boundCounter ??= new CS.Bench.Counter(); let s = 0; "
                   "for (let i = 0; i < 1000; ++i) s = c.Add(1); return s; })");
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_BoundInstanceMethod);

void BM_RawInstanceMethod(benchmark::State& state) {
  static Counter counter;
  Engine().SetGlobal("rawCounter", [](v8::Local<v8::Context> context) -> v8::Local<v8::Value> {
    v8::Isolate* isolate = context->GetIsolate();
    auto tmpl = v8::FunctionTemplate::New(isolate);
    tmpl->InstanceTemplate()->SetInternalFieldCount(1);
    tmpl->PrototypeTemplate()->Set(isolate, "Add", v8::FunctionTemplate::New(isolate, RawAdd));
    auto object = tmpl->InstanceTemplate()->NewInstance(context).ToLocalChecked();
    object->SetAlignedPointerInInternalField(0, &counter);
    return object;
  });
  auto loop = Loop("(() => { const c = rawCounter; let s = 0; for (let i = 0; i < 1000; ++i) s = c.Add(1); return s; })");
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RawInstanceMethod);

}  // namespace

BENCHMARK_MAIN();
