// One frame of 200 characters walking navigation paths (their walk steps,
// facings and walk clips, and a new path query whenever one arrives),
// against a plain loop doing the same per-walker movement arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/skeleton/skeleton_data.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_registry.h"
#include "scene/nav/nav_component.h"
#include "scene/sorting/walk_region_detector.h"

namespace {

constexpr int kWalkers = 200;
constexpr float kFrame = 1.0f / 60;
constexpr float kSide = 40;

// A 40 x 40 square with a 10 x 10 hole's worth of detours: four triangles
// around its middle, so paths turn.
nav::Triangulation Yard() {
  nav::Triangulation mesh;
  mesh.vertices = {{0, 0, 0}, {kSide, 0, 0}, {kSide, kSide, 0}, {0, kSide, 0}, {20, 20, 0}};
  mesh.indices = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
  mesh.areas = {0, 0, 0, 0};
  return mesh;
}

struct Yardful {
  std::vector<NavComponent*> walkers;
  std::mt19937 random{7};
  std::uniform_real_distribution<float> place{1, kSide - 1};

  void Walk(NavComponent* nav) {
    nav->NavToPositon(true, place(random), place(random), [this, nav](int) { Walk(nav); }, "front", "back", nullptr,
                      0, false);
  }
};

void BM_FrameOf200NavWalkers(benchmark::State& state) {
  engine::ResetForTests();
  nav::NavMeshRegistry::Add(nav::NavMeshData::Create(Yard(), nav::NavPlane::XY));
  auto data = std::make_shared<engine::SkeletonData>("walker", std::vector<engine::SkeletonBone>{{"root"}},
                                                     std::vector<engine::SkeletonClip>{{"front", 1}, {"back", 1}});
  Yardful yard;
  for (int i = 0; i < kWalkers; ++i) {
    auto* o = engine::SceneObject::Create("walker");
    o->Transform()->SetPosition({yard.place(yard.random), yard.place(yard.random), 0});
    o->Add<engine::MeshRenderer>();
    auto* skeleton = o->Add<engine::SkeletonComponent>();
    skeleton->Runtime().SetData(data);
    auto* nav = o->Add<NavComponent>();
    nav->Init(o->Add<nav::NavAgent2D>(), o->Add<WalkRegionDetector>(), skeleton);
    yard.walkers.push_back(nav);
    yard.Walk(nav);
  }
  engine::FrameDriver::Step(kFrame);
  for (auto _ : state) engine::FrameDriver::Step(kFrame);
  state.counters["walkers"] = kWalkers;
  engine::ResetForTests();
}
BENCHMARK(BM_FrameOf200NavWalkers)->Unit(benchmark::kMicrosecond);

// The movement alone: per walker, the unit directions to its corner, the
// dot-product corner test and the step along the segment.
void BM_PlainWalkArithmetic(benchmark::State& state) {
  struct Walker {
    float x, y, fx, fy, kx, ky;
  };
  std::vector<Walker> walkers(kWalkers);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(1, kSide - 1);
  for (Walker& w : walkers) w = {place(random), place(random), 0, 0, place(random), place(random)};
  for (auto _ : state) {
    for (Walker& w : walkers) {
      float sx = w.kx - w.fx, sy = w.ky - w.fy;
      float sl = std::sqrt(sx * sx + sy * sy);
      float ax = w.kx - w.x, ay = w.ky - w.y;
      float al = std::sqrt(ax * ax + ay * ay);
      if (sl > 1e-5f && al > 1e-5f && (sx * ax + sy * ay) >= 0) {
        w.x += sx / sl * 3 * kFrame;
        w.y += sy / sl * 3 * kFrame;
      } else {
        w.fx = w.kx;
        w.fy = w.ky;
        w.kx = place(random);
        w.ky = place(random);
      }
    }
    benchmark::DoNotOptimize(walkers.data());
  }
}
BENCHMARK(BM_PlainWalkArithmetic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
