// The software painter: one frame of the demo's menu screen (its template as
// the package holds it: an overlay canvas of images and texts in the default
// font), painted at 1280 x 720 and 2560 x 1440 with the menu scaled to the
// screen, against memset of the same screen buffer: the least a frame that
// touches every pixel once can cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/host_components.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace {

std::string MenuText() {
  std::ifstream in(TAVRIN_DEMO_MENU);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void SetPixelCounters(benchmark::State& state, int w, int h) {
  state.counters["pixels_per_s"] =
      benchmark::Counter(static_cast<double>(w) * h, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PaintMenuFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  engine::ResetForTests();
  app::RegisterHostComponents();
  engine::Screen::SetSize(w, h);
  auto menu = engine::Template::FromJson(MenuText());
  if (!menu) {
    state.SkipWithError("the demo menu did not build");
    return;
  }
  engine::SceneObject* shown = menu->Clone();
  // The menu is laid out for 1920 x 1080: scaled, it covers the same part of each screen.
  const float scale = static_cast<float>(w) / 1920.0f;
  shown->GetTransform()->SetLocalScale({scale, scale, 1});
  shown->GetTransform()->SetLocalPosition({0, 0, 0});
  engine::Painter::PaintFrame();  // the glyphs are rasterised once, as in a running game
  for (auto _ : state) {
    engine::Painter::PaintFrame();
    benchmark::DoNotOptimize(engine::Screen::Surface().pixels[0]);
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, w, h);
  engine::ResetForTests();
}
BENCHMARK(BM_PaintMenuFrame)->Args({1280, 720})->Args({2560, 1440})->Unit(benchmark::kMillisecond);

void BM_MemsetScreen(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  engine::Screen::SetSize(w, h);
  const engine::PixelSurface screen = engine::Screen::Surface();
  int value = 0;
  for (auto _ : state) {
    std::memset(static_cast<void*>(screen.pixels), ++value & 0xFF, static_cast<size_t>(w) * h * 4);
    benchmark::ClobberMemory();
  }
  SetPixelCounters(state, w, h);
}
BENCHMARK(BM_MemsetScreen)->Args({1280, 720})->Args({2560, 1440})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
