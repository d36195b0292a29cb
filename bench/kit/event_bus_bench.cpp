// The cost of one event send to ten handlers, next to ten direct calls of the
// same handlers held in a plain vector.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/kit/event_bus.h"

namespace {

constexpr int kHandlers = 10;

struct Scored {
  int points = 0;
};

void EventBusSendTenHandlers(benchmark::State& state) {
  kit::EventBus bus;
  long total = 0;
  for (int i = 0; i < kHandlers; ++i) bus.Register<Scored>([&total](const Scored& e) { total += e.points; });
  Scored event{3};
  for (auto _ : state) {
    bus.Send(event);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(EventBusSendTenHandlers);

void PlainCallsTenHandlers(benchmark::State& state) {
  std::vector<std::function<void(const Scored&)>> handlers;
  long total = 0;
  for (int i = 0; i < kHandlers; ++i) handlers.emplace_back([&total](const Scored& e) { total += e.points; });
  Scored event{3};
  for (auto _ : state) {
    for (const auto& h : handlers) h(event);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(PlainCallsTenHandlers);

// A send to a type that has no handler: one table lookup.
void EventBusSendWithoutHandlers(benchmark::State& state) {
  kit::EventBus bus;
  bus.Register<int>([](const int&) {});
  Scored event{3};
  for (auto _ : state) bus.Send(event);
}
BENCHMARK(EventBusSendWithoutHandlers);

}  // namespace
