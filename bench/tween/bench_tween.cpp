// One tick of 1,000 live tweens (400 floats, 400 local moves, 200 sequences
// of two local moves) against a plain C++ loop that does the same
// interpolations: the same ease function, the same writes into the same
// floats and transforms, with no tween objects, handles or callbacks. Like
// any host code that is not their owner, the loop holds the transforms by
// engine handle (engine::Ref), so it skips one that is gone as a tween does.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace {

using engine::Vector3;

constexpr int kFloats = 400;
constexpr int kMoves = 400;
constexpr int kSequences = 200;
// Long enough that no tween ends while the benchmark runs.
constexpr float kDuration = 1e6f;
constexpr float kStep = 1.0f / 60;

struct Scene {
  std::vector<float> values = std::vector<float>(kFloats);
  std::vector<engine::Transform*> movers;     // kMoves
  std::vector<engine::Transform*> sequenced;  // kSequences
};

Scene Build() {
  engine::ResetForTests();
  Scene s;
  for (int i = 0; i < kMoves; ++i) s.movers.push_back(engine::SceneObject::Create("mover")->Transform());
  for (int i = 0; i < kSequences; ++i) s.sequenced.push_back(engine::SceneObject::Create("item")->Transform());
  return s;
}

void BM_TickOfLiveTweens(benchmark::State& state) {
  Scene s = Build();
  for (int i = 0; i < kFloats; ++i) {
    float* v = &s.values[i];
    tween::Tweens::Float(0, 100, kDuration, [v](float x) { *v = x; });
  }
  for (engine::Transform* t : s.movers) tween::Tweens::LocalMove(t, {10, 20, 0}, kDuration);
  for (engine::Transform* t : s.sequenced) {
    auto seq = tween::Tweens::NewSequence();
    seq->Append(tween::Tweens::LocalMove(t, {5, 5, 0}, kDuration));
    seq->Append(tween::Tweens::LocalMove(t, {0, 10, 0}, kDuration));
  }
  tween::TweenManager::Tick(kStep, kStep);  // every tween begun
  for (auto _ : state) tween::TweenManager::Tick(kStep, kStep);
  benchmark::DoNotOptimize(s.values.data());
  state.counters["tweens"] = static_cast<double>(tween::TweenManager::ActiveCount());
  engine::ResetForTests();
}
BENCHMARK(BM_TickOfLiveTweens);

void BM_PlainLoopOfTheSameInterpolations(benchmark::State& state) {
  Scene s = Build();
  const int ease = tween::kDefaultEase;
  std::vector<engine::Ref<engine::Transform>> movers(s.movers.begin(), s.movers.end());
  std::vector<engine::Ref<engine::Transform>> sequenced(s.sequenced.begin(), s.sequenced.end());
  std::vector<Vector3> moveFrom(kMoves), seqFrom(kSequences);
  for (int i = 0; i < kMoves; ++i) moveFrom[i] = s.movers[i]->LocalPosition();
  for (int i = 0; i < kSequences; ++i) seqFrom[i] = s.sequenced[i]->LocalPosition();
  const Vector3 moveTo(10, 20, 0), seqTo(5, 5, 0);
  float elapsed = kStep;
  for (auto _ : state) {
    elapsed += kStep;
    const float f = tween::Evaluate(ease, elapsed, kDuration);
    for (float& v : s.values) v = 0 + (100 - 0) * tween::Evaluate(ease, elapsed, kDuration);
    for (int i = 0; i < kMoves; ++i) {
      engine::Transform* t = movers[i].Get();
      if (!t) continue;
      const Vector3 a = moveFrom[i];
      t->SetLocalPosition(a + (moveTo - a) * tween::Evaluate(ease, elapsed, kDuration));
    }
    for (int i = 0; i < kSequences; ++i) {
      engine::Transform* t = sequenced[i].Get();
      if (!t) continue;
      const Vector3 a = seqFrom[i];
      t->SetLocalPosition(a + (seqTo - a) * tween::Evaluate(ease, elapsed, kDuration));
    }
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(s.values.data());
  }
  engine::ResetForTests();
}
BENCHMARK(BM_PlainLoopOfTheSameInterpolations);

}  // namespace

BENCHMARK_MAIN();
