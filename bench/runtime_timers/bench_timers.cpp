// Per-frame cost of the timer service with many live timers, against a plain
// loop of virtual calls over as many objects, and the cost of registering
// and cancelling timers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "runtime/log.h"
#include "runtime/pools/pool_data.h"
#include "runtime/timers/timer_manager.h"

namespace {

using Core::Timers::TimerManager;
using Clock = std::chrono::steady_clock;

constexpr int kLive = 10000;

// Nanoseconds per object of the virtual-call loop, measured by the first benchmark.
double g_virtualNsPerObject = 0;

struct Thing {
  virtual ~Thing() = default;
  virtual void Step(float now) = 0;
};
struct Counter final : Thing {
  float last = 0;
  int steps = 0;
  void Step(float now) override {
    last = now;
    ++steps;
  }
};

void BM_VirtualCallLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Thing>> things;
  for (int i = 0; i < kLive; ++i) things.push_back(std::make_unique<Counter>());
  float now = 0;
  double ns = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    now += 1.0f / 60;
    for (auto& t : things) t->Step(now);
    benchmark::ClobberMemory();
    ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  g_virtualNsPerObject = ns / static_cast<double>(state.iterations()) / kLive;
  state.counters["ns_per_object"] = g_virtualNsPerObject;
  state.SetItemsProcessed(state.iterations() * kLive);
}
BENCHMARK(BM_VirtualCallLoop);

// A fresh engine on a manual clock with the timer service created.
std::shared_ptr<engine::ManualClock> FreshEngine() {
  engine::ResetForTests();
  auto clock = std::make_shared<engine::ManualClock>();
  engine::FrameDriver::SetClock(clock);
  Log::IsCanLog = false;  // pool lines are gated by this switch
  TimerManager::Singleton();
  return clock;
}

// The bench's mix: a third endless loops of mixed lengths, a third long
// delays, a third endless eased value timers; the pass over all of them per
// frame. realClock: on the machine's own clock, which the pass reads as in
// the game (once, when its first timer needs it); the frames follow one
// another at once, so the loops seldom end. Otherwise on a manual clock
// moved a sixtieth of a second per frame.
void FrameWithLiveTimers(benchmark::State& state, bool realClock) {
  auto clock = FreshEngine();
  if (realClock) engine::FrameDriver::SetClock(std::make_shared<engine::RealClock>());
  TimerManager& timers = *TimerManager::Singleton();
  int sink = 0;
  float value = 0;
  for (int i = 0; i < kLive; ++i) {
    switch (i % 3) {
      case 0:  // endless loops of mixed lengths
        timers.Loop(nullptr, 0.5f + static_cast<float>(i % 7) * 0.25f, [&sink] { ++sink; })->Play();
        break;
      case 1:  // long delays
        timers.Delay(nullptr, 1000.0f + static_cast<float>(i), [&sink] { ++sink; });
        break;
      default:  // endless value timers
        timers.Add<float>(nullptr, 0, 1, 1.5f, [&value](float, float v) { value = v; })
            ->SetLoopCount(-1)
            .SetEase(Core::Timers::InOutQuad)
            .Play();
        break;
    }
  }
  double ns = 0;
  for (auto _ : state) {
    if (!realClock) clock->Advance(1.0 / 60);
    auto start = Clock::now();
    timers.UpdateTimers();
    ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  benchmark::DoNotOptimize(sink);
  benchmark::DoNotOptimize(value);
  double perTimer = ns / static_cast<double>(state.iterations()) / kLive;
  state.counters["live"] = timers.UsedCount();
  state.counters["ns_per_timer"] = perTimer;
  if (g_virtualNsPerObject > 0) state.counters["ratio_vs_virtual"] = perTimer / g_virtualNsPerObject;
  state.SetItemsProcessed(state.iterations() * kLive);
  engine::ResetForTests();
}

void BM_FrameWithLiveTimers(benchmark::State& state) { FrameWithLiveTimers(state, false); }
BENCHMARK(BM_FrameWithLiveTimers);

void BM_FrameWithLiveTimersRealClock(benchmark::State& state) { FrameWithLiveTimers(state, true); }
BENCHMARK(BM_FrameWithLiveTimersRealClock);

// Registrations beyond 32768 live would be refused, so the 100,000 go in slices.
void BM_RegisterAndCancel100k(benchmark::State& state) {
  FreshEngine();
  TimerManager& timers = *TimerManager::Singleton();
  constexpr int kTotal = 100000;
  constexpr int kSlice = 20000;
  std::vector<int> ids(kSlice);
  for (auto _ : state) {
    for (int done = 0; done < kTotal; done += kSlice) {
      for (int& id : ids) id = timers.Loop(nullptr, 1, nullptr)->id;
      for (int& id : ids) timers.Cancel(id);
    }
  }
  state.SetItemsProcessed(state.iterations() * kTotal);
  engine::ResetForTests();
}
BENCHMARK(BM_RegisterAndCancel100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
