// Live cloning against building from a description, and one frame of
// pointer dispatch.
//
// A template of 200 objects (a root, 19 groups of 10) with 5 components each
// (a probe with a number, a text, a reference into the template and a list)
// is cloned from its stored live object, against building the same subtree
// from its description in the same run: the measure is clone / build
// (goal: at most 0.5).
//
// One frame with a press and a release dispatched over a canvas of 1,000
// raycast targets (images), the event system finding the hit, the press
// and click targets up the ancestors.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/clone.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"

namespace {

using engine::SceneObject;

struct Part : engine::Component {
  Part() : Component(engine::StepMask::None) {}
  int value = 0;
  std::string label;
  engine::Ref<engine::SceneObject> target;
  std::vector<float> weights;
};

void RegisterPart() {
  engine::ComponentRegistry::Register<Part>("BenchPart")
      .Field("value", &Part::value)
      .Field("label", &Part::label)
      .Field("target", &Part::target)
      .Field("weights", &Part::weights);
}

nlohmann::json PartJson(int i, const std::string& target) {
  return {{"type", "BenchPart"}, {"value", i}, {"label", "part " + std::to_string(i)},
          {"target", {{"object", target}}}, {"weights", {1.0, 2.0, 3.0}}};
}

// 1 root + 19 groups x (1 + 9 leaves) = 200 objects, 5 components each.
engine::ObjectDescription TemplateDescription() {
  auto object = [](const std::string& name, const std::string& target) {
    nlohmann::json o = {{"name", name}, {"components", nlohmann::json::array()}};
    for (int c = 0; c < 5; ++c) o["components"].push_back(PartJson(c, target));
    return o;
  };
  nlohmann::json root = object("root", "");
  for (int g = 0; g < 19; ++g) {
    const std::string group = "g" + std::to_string(g);
    nlohmann::json gj = object(group, group + "/l0");
    for (int l = 0; l < 9; ++l) gj["children"].push_back(object("l" + std::to_string(l), group));
    root["children"].push_back(gj);
  }
  return *engine::ObjectDescriptionFromJson(root);
}

void BM_BuildFromDescription(benchmark::State& state) {
  engine::ResetForTests();
  RegisterPart();
  const auto description = TemplateDescription();
  for (auto _ : state) {
    SceneObject* o = engine::BuildObject(description);
    benchmark::DoNotOptimize(o);
    state.PauseTiming();
    engine::DestroyImmediate(o);
    engine::FrameDriver::Step(0);  // releases the memory
    state.ResumeTiming();
  }
  engine::ResetForTests();
}
BENCHMARK(BM_BuildFromDescription)->Unit(benchmark::kMicrosecond);

void BM_CloneLiveTemplate(benchmark::State& state) {
  engine::ResetForTests();
  RegisterPart();
  const engine::Template t(TemplateDescription());
  SceneObject* stored = t.Object();
  for (auto _ : state) {
    SceneObject* o = engine::Instantiate(stored);
    benchmark::DoNotOptimize(o);
    state.PauseTiming();
    engine::DestroyImmediate(o);
    engine::FrameDriver::Step(0);
    state.ResumeTiming();
  }
  engine::ResetForTests();
}
BENCHMARK(BM_CloneLiveTemplate)->Unit(benchmark::kMicrosecond);

// A 40 x 25 grid of 20 x 20 px buttons over an 800 x 500 overlay canvas.
void BM_PointerFrameOver1000Targets(benchmark::State& state) {
  engine::ResetForTests();
  engine::Screen::SetSize(800, 500);
  SceneObject* canvas = SceneObject::Create<engine::UIRect>("canvas");
  canvas->Add<engine::Canvas>();
  canvas->Add<engine::UIRaycaster>();
  SceneObject::Create("events")->Add<engine::EventSystem>();
  int clicks = 0;
  for (int i = 0; i < 1000; ++i) {
    SceneObject* o = SceneObject::Create<engine::UIRect>("b" + std::to_string(i), canvas);
    auto* rect = engine::UIRect::Of(o);
    rect->SetSizeDelta({20, 20});
    rect->SetPosition({10.0f + 20 * (i % 40), 10.0f + 20 * (i / 40), 0});
    o->Add<engine::Image>();
    o->Add<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  }
  engine::FrameDriver::Step(1.0 / 60);
  for (auto _ : state) {
    engine::PointerInput::Down(engine::kMouseLeftId, {405, 255});
    engine::PointerInput::Up(engine::kMouseLeftId, {405, 255});
    engine::FrameDriver::Step(1.0 / 60);
  }
  benchmark::DoNotOptimize(clicks);
  if (clicks != static_cast<int>(state.iterations())) state.SkipWithError("the clicks did not all land");
  engine::ResetForTests();
}
BENCHMARK(BM_PointerFrameOver1000Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
