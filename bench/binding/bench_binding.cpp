// Script calls into bound host members against bare function-template
// callbacks doing the same work, in the same run: a static function of two
// numbers (also against a bare V8 fast API call of the same function), and
// an instance method on a host object. And the other way round:
// one engine frame of 1,000 JsBehaviour components whose jsUpdate is set,
// against the same 1,000 script functions called through bare V8, with the
// engine's own share of the frame and the engine's call inside one scope to
// tell the costs apart.
#include <benchmark/benchmark.h>
#include <v8-fast-api-calls.h>

#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_object.h"
#include "script/components/js_behaviour.h"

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

// A bare fast API call of the same function, with the general callback V8
// falls back to; the counts tell which of the two ran.
int64_t g_fastCalls = 0;
int64_t g_slowCalls = 0;
double FastSum(v8::Local<v8::Object>, double a, double b) {
  ++g_fastCalls;
  return Sum(a, b);
}
void SlowSum(const v8::FunctionCallbackInfo<v8::Value>& info) {
  ++g_slowCalls;
  RawSum(info);
}
const v8::CFunction kFastSum = v8::CFunction::Make(FastSum);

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

// The bare fast call; fast_share is the share of calls that took the C
// function rather than the general callback.
void RunBareFast(benchmark::State& state, const char* body) {
  Engine().SetGlobal("fastSum", [](v8::Local<v8::Context> context) -> v8::Local<v8::Value> {
    auto tmpl = v8::FunctionTemplate::New(context->GetIsolate(), SlowSum, {}, {}, 2, v8::ConstructorBehavior::kThrow,
                                          v8::SideEffectType::kHasSideEffect, &kFastSum);
    return tmpl->GetFunction(context).ToLocalChecked();
  });
  auto loop = Loop(body);
  g_fastCalls = g_slowCalls = 0;
  for (auto _ : state) benchmark::DoNotOptimize(loop.Call());
  state.counters["fast_share"] = static_cast<double>(g_fastCalls) / static_cast<double>(g_fastCalls + g_slowCalls);
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_BareFastStaticOfTwoNumbers(benchmark::State& state) {
  RunBareFast(state, "(() => { const f = fastSum; let s = 0; for (let i = 0; i < 1000; ++i) s = f(s, i); return s; })");
}
BENCHMARK(BM_BareFastStaticOfTwoNumbers);

// The same with a third, surplus argument, which the bound entries refuse:
// a fast_share above 0 means the engine drops it and calls the C function.
void BM_BareFastWithSurplusArgument(benchmark::State& state) {
  RunBareFast(state, "(() => { const f = fastSum; let s = 0; for (let i = 0; i < 1000; ++i) s = f(s, i, 0); return s; })");
}
BENCHMARK(BM_BareFastWithSurplusArgument);

void BM_BoundInstanceMethod(benchmark::State& state) {
  auto loop = Loop("(() => { const c = globalThis.boundCounter ?\?= new CS.Bench.Counter(); let s = 0; "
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

constexpr int kBehaviours = 1000;

// Each component's own closure, as module binders make them.
std::vector<js::Function> UpdateFunctions() {
  js::Function make = Loop("(() => { globalThis.updates = 0; return () => () => { globalThis.updates++; }; })()");
  std::vector<js::Function> out;
  for (int i = 0; i < kBehaviours; ++i) out.push_back(js::Function::From(make.Call()));
  return out;
}

struct FrameScene {
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  std::vector<js::Function> updates = UpdateFunctions();
  std::vector<JsBehaviour*> behaviours;
  FrameScene() {
    engine::FrameDriver::SetClock(clock);
    for (const js::Function& update : updates) {
      behaviours.push_back(engine::SceneObject::Create("actor")->Add<JsBehaviour>());
      behaviours.back()->jsUpdate = update;
    }
    Frame();  // the first frame also runs the components' first-run step
  }
  void Frame() {
    clock->Advance(1.0 / 60.0);
    engine::FrameDriver::Step(1.0 / 60.0);
  }
};

FrameScene& Scene() {
  static auto* scene = new FrameScene();  // never destroyed: holds script functions
  return *scene;
}

void BM_FrameOfJsBehaviourUpdates(benchmark::State& state) {
  FrameScene& scene = Scene();
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameOfJsBehaviourUpdates);

// The engine's own share of such a frame: the same components, jsUpdate unset.
void BM_FrameOfIdleJsBehaviours(benchmark::State& state) {
  FrameScene& scene = Scene();
  for (JsBehaviour* b : scene.behaviours) b->jsUpdate = {};
  for (auto _ : state) scene.Frame();
  for (size_t i = 0; i < scene.behaviours.size(); ++i) scene.behaviours[i]->jsUpdate = scene.updates[i];
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameOfIdleJsBehaviours);

// The same functions called straight through V8, with the one microtask
// checkpoint a frame's script work ends with.
void BM_RawCallsOfTheSameFunctions(benchmark::State& state) {
  FrameScene& scene = Scene();
  js::ScriptEngine::Scope scope(Engine());
  v8::Isolate* isolate = scope.isolate();
  std::vector<v8::Local<v8::Function>> fns;
  for (const js::Function& f : scene.updates) fns.push_back(f.Get(isolate));
  auto receiver = v8::Undefined(isolate);
  for (auto _ : state) {
    for (auto fn : fns) {
      v8::TryCatch tryCatch(isolate);
      benchmark::DoNotOptimize(fn->Call(scope.context(), receiver, 0, nullptr));
    }
    isolate->PerformMicrotaskCheckpoint();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_RawCallsOfTheSameFunctions);

// The engine's host-to-script call for each function inside one entered
// scope: what the frame costs without entering the engine once per call.
void BM_EngineCallsInOneScope(benchmark::State& state) {
  FrameScene& scene = Scene();
  js::ScriptEngine& engine = Engine();
  js::ScriptEngine::Scope scope(engine);
  v8::Isolate* isolate = scope.isolate();
  std::vector<v8::Local<v8::Function>> fns;
  for (const js::Function& f : scene.updates) fns.push_back(f.Get(isolate));
  auto receiver = v8::Undefined(isolate);
  for (auto _ : state) {
    for (auto fn : fns) benchmark::DoNotOptimize(engine.CallFunction(fn, receiver, 0, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineCallsInOneScope);

}  // namespace

BENCHMARK_MAIN();
