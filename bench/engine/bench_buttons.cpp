// One frame of 1,000 buttons on a canvas whose colour tints are all fading
// (each steps its fade on unscaled time and writes its graphic's tint),
// against the same frame with every button idle.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

namespace {

constexpr int kButtons = 1000;

std::vector<engine::Button*> MakeButtons(float fadeDuration) {
  engine::ResetForTests();
  auto* canvas = engine::SceneObject::Create<engine::UIRect>("canvas");
  canvas->Add<engine::Canvas>();
  std::vector<engine::Button*> buttons;
  buttons.reserve(kButtons);
  for (int i = 0; i < kButtons; ++i) {
    auto* o = engine::SceneObject::Create<engine::UIRect>("button", canvas);
    auto* image = o->Add<engine::Image>();
    auto* button = o->Add<engine::Button>();
    button->targetGraphic = image;
    button->colors.fadeDuration = fadeDuration;
    buttons.push_back(button);
  }
  engine::FrameDriver::Step(1.0 / 60);  // first-frame steps out of the way
  return buttons;
}

// A fade long enough to run through every iteration: each frame steps all of them.
void BM_FrameOf1000FadingButtons(benchmark::State& state) {
  auto buttons = MakeButtons(1e9f);
  for (engine::Button* b : buttons) b->DoStateTransition(engine::SelectionState::Pressed, false);
  for (auto _ : state) engine::FrameDriver::Step(1.0 / 60);
  if (!buttons.front()->IsFading()) state.SkipWithError("the fades ended");
  engine::ResetForTests();
}
BENCHMARK(BM_FrameOf1000FadingButtons)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000IdleButtons(benchmark::State& state) {
  auto buttons = MakeButtons(0.1f);
  for (auto _ : state) engine::FrameDriver::Step(1.0 / 60);
  engine::ResetForTests();
}
BENCHMARK(BM_FrameOf1000IdleButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
