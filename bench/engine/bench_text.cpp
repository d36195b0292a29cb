// Text rebuilds: one frame that rebuilds 1,000 UI texts of 40 characters
// each (layout on the default face's metrics, one quad per character), and
// the floor under it: the generator's glyph lookups for the same 40,000
// characters through the font's cache, with nothing laid out.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/text/font.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace {

using engine::SceneObject;

constexpr int kTexts = 1000;

// Two different 40-character lines per text, so every frame changes each one.
std::string Line(int text, int variant) {
  std::string s = "Level " + std::to_string(text) + (variant ? ": the crate opens, coins +" : ": a golden crate waits for ");
  s.resize(40, variant ? '!' : '.');
  return s;
}

void BM_RebuildThousandTexts(benchmark::State& state) {
  engine::ResetForTests();
  SceneObject* canvas = SceneObject::Create<engine::UIRect>("canvas");
  canvas->Add<engine::Canvas>();
  std::vector<engine::Text*> texts;
  for (int i = 0; i < kTexts; ++i) {
    SceneObject* o = SceneObject::Create<engine::UIRect>("t" + std::to_string(i), canvas);
    engine::UIRect::Of(o)->SetSizeDelta({400, 40});
    auto* text = o->Add<engine::Text>();
    text->fontSize = 20;
    texts.push_back(text);
  }
  // The texts exist and have been shown once: the frames measured rebuild them.
  for (int i = 0; i < kTexts; ++i) texts[static_cast<size_t>(i)]->SetText(Line(i, 1));
  engine::FrameDriver::Step(1.0 / 60);
  int variant = 1;
  for (auto _ : state) {
    variant ^= 1;
    for (int i = 0; i < kTexts; ++i) texts[static_cast<size_t>(i)]->SetText(Line(i, variant));
    engine::FrameDriver::Step(1.0 / 60);
  }
  if (texts.back()->Mesh().VertexCount() != 4 * 40) state.SkipWithError("a text was not rebuilt");
  engine::ResetForTests();
}
BENCHMARK(BM_RebuildThousandTexts)->Unit(benchmark::kMillisecond);

void BM_GlyphLookupsOfThousandTexts(benchmark::State& state) {
  const engine::Font& font = *engine::Font::Default();
  std::vector<std::u32string> lines;
  for (int i = 0; i < kTexts; ++i) {
    const std::string s = Line(i, i & 1);
    lines.emplace_back(s.begin(), s.end());  // ASCII
  }
  for (auto _ : state) {
    float pen = 0;
    for (const auto& line : lines)
      for (char32_t c : line)
        if (const engine::GlyphMetrics* g = font.CachedGlyph(c, 20)) pen += g->advance;
    benchmark::DoNotOptimize(pen);
  }
}
BENCHMARK(BM_GlyphLookupsOfThousandTexts)->Unit(benchmark::kMillisecond);

}  // namespace
