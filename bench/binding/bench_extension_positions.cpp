// A frame's worth of position traffic through the object extension library:
// a script sets and reads back (through its out boxes) the positions of
// 1,000 scene objects, against the same calls made from C++, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/js/function.h"
#include "platform/js/platform.h"
#include "platform/js/script_engine.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "script/binding/convert.h"
#include "script/binding/install.h"

namespace {

// Sizes the object list, the script's array and the item counts, so one item in either benchmark
// is one set plus one get.
constexpr int kObjects = 1000;

class NoModules : public js::IModuleLoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

struct PositionScene {
  std::vector<engine::SceneObject*> objects;
  js::ScriptEngine* engine = nullptr;
  js::Function frame;

  // Objects come first, then the engine with its bindings, then the global array, and last the
  // script closure that reads it.
  PositionScene() {
    js::Platform::Init();
    for (int i = 0; i < kObjects; ++i) objects.push_back(engine::SceneObject::Create("mover"));
    // Made once for the whole run, never destroyed: static destructors must not touch V8.
    engine = new js::ScriptEngine(std::make_shared<NoModules>(), {.inspectorPort = -1});
    binding::InstallAll(*engine);
    {
      js::ScriptEngine::Scope scope(*engine);
      auto& state = binding::HostState::For(*engine);
      auto list = v8::Array::New(scope.isolate(), kObjects);
      // Converts every object up front, so the timed frame indexes ready script values. Check()
      // ends the process if a store fails.
      for (int i = 0; i < kObjects; ++i) {
        list->Set(engine->Context(), i, binding::Converter<engine::SceneObject*>::To(state, objects[i])).Check();
      }
      engine->Context()->Global()->Set(engine->Context(), js::ToV8String(scope.isolate(), "movers"), list).Check();
    }
    // Eval runs the outer function once and keeps the inner one, so t and the three one-element
    // out boxes outlive each frame. On the third call object 5 is set to (5, 3, -5); x and z
    // cancel, so each object read back unchanged adds t, and the sum is 3,000.
    frame = js::Function::From(engine->Eval(R"((() => {
      const Q = CS.QuorvObjectExtends, x = [0], y = [0], z = [0];
      let t = 0;
      return () => {
        t += 1;
        let sum = 0;
        for (let i = 0; i < movers.length; ++i) {
          const o = movers[i];
          Q.SetPosition(o, i, t, -i);
          Q.GetPosition(o, x, y, z);
          sum += x[0] + y[0] + z[0];
        }
        return sum;
      };
    })())",
                                            "bench"));
  }
};

PositionScene& Scene() {
  // Built on first use, before the caller's timed loop starts, and shared by both benchmarks. Each
  // sets a position before reading it, so their order doesn't matter.
  static auto* scene = new PositionScene();
  return *scene;
}

void BM_ScriptSetAndGetPosition(benchmark::State& state) {
  PositionScene& scene = Scene();
  // One host-to-script call covers all 1,000 objects, spreading its entry cost over them.
  for (auto _ : state) benchmark::DoNotOptimize(scene.frame.Call());
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ScriptSetAndGetPosition);

void BM_CppSetAndGetPosition(benchmark::State& state) {
  PositionScene& scene = Scene();
  float t = 0;
  for (auto _ : state) {
    // Moves y each frame as the script does, but restarts from 0 on every run, while the script's
    // t carries on.
    t += 1;
    float sum = 0;
    for (int i = 0; i < kObjects; ++i) {
      engine::SceneObject* o = scene.objects[i];
      float x = 0, y = 0, z = 0;
      QuorvObjectExtends::SetPosition(o, static_cast<float>(i), t, static_cast<float>(-i));
      QuorvObjectExtends::GetPosition(o, x, y, z);
      sum += x + y + z;
    }
    // Uses the sum, so the compiler can't discard the additions as dead work.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CppSetAndGetPosition);

}  // namespace

BENCHMARK_MAIN();
