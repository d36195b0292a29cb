// Scrolling a circular scroll view of 10,000 cells by a drag with one move
// event a frame (60 a second at 60 frames a second): the input module's
// dispatch, the scroll view, and the view parking and fetching the cells that
// leave and enter. Reports milliseconds per frame and heap allocations per
// frame after a warm-up (cells are re-used: the pool should need none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"
#include "ui/circular/ui_circular_scroll_view.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

// The counting allocator pairs malloc with free itself; the compiler's
// new/delete pairing check cannot see that through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::SceneObject;
using engine::UIRect;

constexpr int kCells = 10000;
constexpr double kFrame = 1.0 / 60;

struct Scene {
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  CircularScrollView::UICircularScrollView* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  float y = 0;
  bool pressed = false;
  int rendered = 0;

  Scene() {
    engine::ResetForTests();
    engine::FrameDriver::SetClock(clock);
    engine::Screen::SetSize(800, 600);
    SceneObject* canvas = SceneObject::Create<UIRect>("canvas");
    canvas->Add<engine::Canvas>();
    canvas->Add<engine::UIRaycaster>();
    SceneObject::Create("events")->Add<engine::EventSystem>();
    SceneObject* v = SceneObject::Create<UIRect>("view", canvas);
    UIRect::Of(v)->SetSizeDelta({300, 600});
    v->Transform()->SetPosition({400, 300, 0});
    v->Add<engine::Image>();
    scroll = v->Add<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    UIRect* content = UIRect::Of(SceneObject::Create<UIRect>("content", v));
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    scroll->content = content;
    UIRect* cell = UIRect::Of(SceneObject::Create<UIRect>("cell", content->GetSceneObject()));
    cell->SetAnchors({0, 1}, {0, 1});
    cell->SetSizeDelta({280, 60});
    SceneObject::Create<UIRect>("label", cell->GetSceneObject())->Add<engine::Text>();
    view = v->Add<CircularScrollView::UICircularScrollView>();
    view->m_Direction = CircularScrollView::e_Direction::Vertical;
    view->Init([this](SceneObject*, int) { ++rendered; });
    view->ShowList(kCells);
    Step();
  }
  ~Scene() { engine::ResetForTests(); }

  void Step() {
    clock->Advance(kFrame);
    engine::FrameDriver::Step(kFrame);
  }
  // One frame with one drag event: the finger moves up 7 pixels; at the
  // list's end it lifts and the list goes back to the top.
  void DragFrame() {
    if (!pressed) {
      y = 100;
      engine::PointerInput::Down(engine::kMouseLeftId, {400, y});
      pressed = true;
    } else if (scroll->VerticalNormalizedPosition() <= 0 || y > 5e6f) {
      engine::PointerInput::Up(engine::kMouseLeftId, {400, y});
      scroll->SetVerticalNormalizedPosition(1);
      pressed = false;
    } else {
      y += 7;
      engine::PointerInput::Move(engine::kMouseLeftId, {400, y});
    }
    Step();
  }
};

void BM_ScrollCircularViewOf10000(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 120; ++i) scene.DragFrame();  // warm-up: pool and buffers filled
  const int64_t before = g_allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    scene.DragFrame();
    ++frames;
  }
  const int64_t allocations = g_allocations.load() - before;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / std::max<int64_t>(frames, 1);
  state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(frames) / 1000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);  // s per 1,000 frames = ms per frame
  state.counters["cell_objects"] = scene.scroll->content->GetSceneObject()->ChildCount();
}
BENCHMARK(BM_ScrollCircularViewOf10000)->Unit(benchmark::kMicrosecond);

// The view's own share: the content moved 7 units and the scroll check run,
// without the frame and the input module around it.
void BM_ScrollCheckOf10000(benchmark::State& state) {
  Scene scene;
  UIRect* content = scene.scroll->content.Get();
  const float end = 10000 * 60 - 600;
  float y = 0;
  for (int i = 0; i < 1000; ++i) {  // warm-up
    y = y + 7 > end ? 0 : y + 7;
    content->SetAnchoredPosition({0, y});
    scene.view->ScrollRectListener({});
  }
  const int64_t before = g_allocations.load();
  int64_t steps = 0;
  for (auto _ : state) {
    y = y + 7 > end ? 0 : y + 7;
    content->SetAnchoredPosition({0, y});
    scene.view->ScrollRectListener({});
    ++steps;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(g_allocations.load() - before) / std::max<int64_t>(steps, 1);
}
BENCHMARK(BM_ScrollCheckOf10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
