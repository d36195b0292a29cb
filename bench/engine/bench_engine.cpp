// The cost of one frame with 10,000 components that each have a per-frame
// step, against a plain loop of virtual calls over the same components in the
// same run. The "ratio" counter is frame time / plain loop time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_object.h"

namespace {

struct Ticker : engine::Component {
  Ticker() : Component(engine::StepMask::Frame) {}
  int64_t ticks = 0;
  void OnFrame() override { benchmark::DoNotOptimize(++ticks); }
  // The plain loop calls this, so both measure one virtual call per component.
  virtual void Tick() { benchmark::DoNotOptimize(++ticks); }
};

constexpr int kComponents = 10000;

double TimePlain(const std::vector<Ticker*>& plain) {
  auto t0 = std::chrono::steady_clock::now();
  for (Ticker* t : plain) t->Tick();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FrameWithPerFrameSteps(benchmark::State& state) {
  engine::ResetForTests();
  auto* root = engine::SceneObject::Create("root");
  std::vector<Ticker*> plain;
  plain.reserve(kComponents);
  // Spread over objects, as a scene would be.
  for (int i = 0; i < kComponents; ++i) {
    auto* o = engine::SceneObject::Create("o", i % 2 ? root : nullptr);
    plain.push_back(o->Add<Ticker>());
  }
  engine::FrameDriver::Step(1.0 / 60);  // first-frame steps out of the way

  using Clock = std::chrono::steady_clock;
  double frameSeconds = 0, plainSeconds = 0;
  bool plainFirst = false;
  for (auto _ : state) {
    // Alternate which loop runs first, so neither inherits a warmer cache.
    plainFirst = !plainFirst;
    double plainPass = 0;
    if (plainFirst) plainPass = TimePlain(plain);
    auto t0 = Clock::now();
    engine::FrameDriver::Step(1.0 / 60);
    auto t1 = Clock::now();
    if (!plainFirst) plainPass = TimePlain(plain);
    double framePass = std::chrono::duration<double>(t1 - t0).count();
    frameSeconds += framePass;
    plainSeconds += plainPass;
    state.SetIterationTime(framePass);
  }
  state.counters["plain_ns"] = benchmark::Counter(plainSeconds * 1e9 / state.iterations());
  state.counters["ratio"] = plainSeconds > 0 ? frameSeconds / plainSeconds : 0;
  engine::ResetForTests();
}
BENCHMARK(BM_FrameWithPerFrameSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
